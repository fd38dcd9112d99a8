#pragma once
// The browser version's site, served beside the date from the same origin, so the page asks
// /sdate.php of its own address and needs no cross-origin request (`./rally web-serve`).
#include <string>

namespace httplib {
class Server;
}

namespace date_service {

/// Serves the files of `folder` at /, with the types a browser needs for the game (wasm,
/// the manifest) and the service worker always asked again. False when `folder` is no folder.
bool serve_site(httplib::Server& server, const std::string& folder);

}  // namespace date_service
