#include "platform/engine/file_write_settle.h"

#include <emscripten/emscripten.h>

namespace rf {

void settle_replaced_file(const std::filesystem::path&, const std::filesystem::path& path) {
    // The browser's file system lives in memory: the page copies it to its persistent storage
    // soon after (web_shell.js). A picture is offered as a download too, since the player cannot
    // reach the page's files any other way.
    const bool picture = path.extension() == ".png";
    EM_ASM({
        if (typeof Module === "undefined" || !Module.rallyWeb) return;
        Module.rallyWeb.persistSoon();
        if ($1) Module.rallyWeb.offerDownload(UTF8ToString($0), "image/png");
    }, path.c_str(), picture ? 1 : 0);
}

}  // namespace rf
