#include "platform/net/url_check.h"

#include <algorithm>

namespace rf {
namespace {

constexpr std::size_t longest_logged_url = 300;

}  // namespace

std::string loggable_url(const std::string& url) {
    std::string shown = url;
    // Mask the password of "scheme://user:password@host/...", parsed by hand so that it is
    // masked in malformed addresses too.
    if (const auto start = shown.find("://"); start != std::string::npos) {
        const auto host_start = start + 3;
        const auto authority_end = std::min(shown.find_first_of("/?#", host_start), shown.size());
        const auto at = shown.rfind('@', authority_end);
        if (at != std::string::npos && at >= host_start) {
            const auto colon = shown.find(':', host_start);
            if (colon < at) shown.replace(colon + 1, at - colon - 1, "***");
        }
    }
    // One log line stays one line, whatever the address holds.
    for (char& c : shown) {
        if ((unsigned char)c < 0x20 || c == 0x7f) c = '?';
    }
    if (shown.size() > longest_logged_url) shown = shown.substr(0, longest_logged_url) + "...";
    return shown;
}

}  // namespace rf
