#include "site_files.h"

#include <httplib.h>

#include <filesystem>

namespace date_service {

bool serve_site(httplib::Server& server, const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return false;
    // The browser compiles the game while it downloads only when it is told it is wasm.
    server.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
    server.set_file_extension_and_mimetype_mapping("webmanifest", "application/manifest+json");
    server.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
    // A page checks its service worker for a new version each visit: never a cached copy.
    server.set_file_request_handler([](const httplib::Request& request, httplib::Response& reply) {
        if (request.path == "/sw.js") reply.set_header("Cache-Control", "no-cache");
    });
    return server.set_mount_point("/", folder);
}

}  // namespace date_service
