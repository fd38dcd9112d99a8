#include "platform/net/url_check.h"

#include <curl/curl.h>  // the library's own address parser, so the check agrees with the transfer

#include <memory>
#include <string_view>

#include "platform/base/ascii_text.h"
#include "platform/net/curl_global.h"

namespace rf {
namespace {

struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextFree {
    void operator()(char* text) const { curl_free(text); }
};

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

}  // namespace rf
