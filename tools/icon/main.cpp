// Writes the game's icon for the desktop's application menu, at the sizes the icon theme
// looks for and as a scalable drawing:
//
//   rallyfield-icon DIR     DIR/hicolor/NxN/apps/rallyfield.png, DIR/hicolor/scalable/apps/rallyfield.svg
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/texture.h"
#include "scenes/content/app_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rallyfield-icon DIR\n");
        return 2;
    }
    const std::filesystem::path root = std::filesystem::path(argv[1]) / "hicolor";
    for (int size : {48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        if (!rf::write_png(rf::content::app_icon(size), root / folder / "apps" / "rallyfield.png")) return 1;
    }
    const auto svg = root / "scalable" / "apps" / "rallyfield.svg";
    std::error_code ec;
    std::filesystem::create_directories(svg.parent_path(), ec);
    std::ofstream out(svg, std::ios::binary);
    out << rf::content::app_icon_svg();
    out.close();
    if (!out) {
        std::fprintf(stderr, "rallyfield-icon: cannot write %s\n", svg.c_str());
        return 1;
    }
    return 0;
}
