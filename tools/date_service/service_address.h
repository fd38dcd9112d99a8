#pragma once
// Where the game asks for the date, and whether that is on this machine: the date service
// only ever listens on the loopback address the game's setting names.
#include <optional>
#include <string>
#include <string_view>

namespace date_service {

struct LoopbackEndpoint {
    std::string host;   // "127.0.0.1", "localhost" or "::1"
    int port = 80;
};

/// The loopback host and port of an http address ("http://127.0.0.1:8089/"), or nothing for
/// any other address (another host, https, a malformed port).
std::optional<LoopbackEndpoint> loopback_endpoint(std::string_view url);

}  // namespace date_service
