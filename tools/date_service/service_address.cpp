/*
 * Cuts scheme, host and port out of an http address as views into the caller's text, and copies
 * the host only once it matches one of three loopback spellings, so the result does not depend on
 * url staying alive.
 */
#include "service_address.h"

#include <charconv>

namespace date_service {

std::optional<LoopbackEndpoint> loopback_endpoint(std::string_view url) {
    constexpr std::string_view scheme = "http://";
    if (url.substr(0, scheme.size()) != scheme) return std::nullopt;
    std::string_view rest = url.substr(scheme.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));

    std::string_view host, port_text;
    if (authority.substr(0, 1) == "[") {   // an IPv6 literal: [::1]:8089
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after[0] != ':') return std::nullopt;
        port_text = after.empty() ? after : after.substr(1);
    } else {
        // An unbracketed ::1 splits at its first colon, which leaves an empty host that is refused
        // below.
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        port_text = colon == std::string_view::npos ? std::string_view{} : authority.substr(colon + 1);
    }
    if (host != "127.0.0.1" && host != "localhost" && host != "::1") return std::nullopt;

    LoopbackEndpoint endpoint{std::string(host), 80};
    // No port, or a bare colon, keeps 80; 8089x is refused because from_chars stops at the x,
    // short of the end.
    if (!port_text.empty()) {
        const auto [end, ec] = std::from_chars(port_text.data(), port_text.data() + port_text.size(), endpoint.port);
        if (ec != std::errc() || end != port_text.data() + port_text.size()) return std::nullopt;
        if (endpoint.port < 1 || endpoint.port > 65535) return std::nullopt;
    }
    return endpoint;
}

}  // namespace date_service
