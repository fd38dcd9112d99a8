#include "platform/net/url_check.h"

#include <curl/curl.h>  // the library's own address parser, so the check agrees with the transfer

#include <algorithm>
#include <memory>
#include <string_view>

#include "platform/net/curl_global.h"

namespace rf {
namespace {

struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextFree {
    void operator()(char* text) const { curl_free(text); }
};

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

constexpr std::size_t longest_logged_url = 300;

}  // namespace

std::string http_url_refusal(const std::string& url) {
    // The library reads the address as a C string: an embedded NUL would silently cut it short.
    if (url.find('\0') != std::string::npos) return "malformed url (embedded NUL)";
    if (!curl_global_ready()) return "network library unavailable";
    std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
    if (!parsed) return "out of memory";
    // Unknown schemes parse too, so that they are reported as refused rather than malformed.
    const CURLUcode rc = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (rc != CURLUE_OK) return std::string("malformed url (") + curl_url_strerror(rc) + ")";
    char* raw_scheme = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &raw_scheme, 0) != CURLUE_OK) return "malformed url (no scheme)";
    const std::unique_ptr<char, TextFree> scheme(raw_scheme);
    if (!equals_ignoring_case(scheme.get(), "http") && !equals_ignoring_case(scheme.get(), "https"))
        return std::string("scheme not allowed: ") + scheme.get();
    return {};
}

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
