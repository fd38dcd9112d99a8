#include "platform/net/url_check.h"

#include <string_view>

#include "platform/base/ascii_text.h"

namespace rf {

// The browser's fetch parses the address itself; this turns away before any request what it
// would refuse or what is not a web address at all, so the failure reads the same as a
// desktop's: a scheme other than http(s), no host, or characters no address holds.
std::string http_url_refusal(const std::string& url) {
    if (url.find('\0') != std::string::npos) return "malformed url (embedded NUL)";
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return "malformed url (space or control character)";
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "malformed url (no scheme)";
    const std::string_view scheme(url.data(), colon);
    for (const char c : scheme) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !other) return "malformed url (bad scheme)";
    }
    if (!equals_ignoring_case(scheme, "http") && !equals_ignoring_case(scheme, "https"))
        return "scheme not allowed: " + std::string(scheme);
    const std::string_view rest = std::string_view(url).substr(colon + 1);
    if (rest.substr(0, 2) != "//") return "malformed url (no host)";
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    const std::string_view host = authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
    if (host.empty() || host[0] == ':') return "malformed url (no host)";
    return {};
}

}  // namespace rf
