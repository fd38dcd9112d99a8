#include "platform/net/http_get.h"

#include <curl/curl.h>  // the transfer itself; kept out of the header

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/base/log.h"
#include "platform/net/curl_global.h"
#include "platform/net/url_check.h"

namespace rf {
namespace {

constexpr long most_redirects = 5;
constexpr long longest_timeout_ms = 1'000'000'000;  // about 11 days, far beyond any use

long timeout_ms(double seconds) {
    // The library reads 0 as "no limit": a zero, negative or NaN limit ends the transfer at once
    // instead, and the conversion is bounded so that huge or infinite limits stay defined.
    if (!(seconds > 0)) return 1;
    const double ms = std::ceil(seconds * 1000);
    return ms < double(longest_timeout_ms) ? long(ms) : longest_timeout_ms;
}

std::string seconds_text(long ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(ms) / 1000);
    return text;
}

}  // namespace

struct HttpGet::Transfer {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    bool attached = false;
    std::size_t cap = 0;
    bool over_cap = false;
    bool decode_content = false;
    std::string received;
    char detail[CURL_ERROR_SIZE] = {};

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (attached) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }

    // Receives body bytes; refusing them the moment the cap is passed aborts the transfer, so
    // an endless reply never fills memory.
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;  // size is always 1
        if (bytes > transfer.cap - transfer.received.size()) {
            transfer.over_cap = true;
            return 0;
        }
        transfer.received.append(data, bytes);
        return bytes;
    }

    bool configure(const std::string& url, long limit_ms) {
        bool set = true;
        auto check = [&set](CURLcode rc) { set = set && rc == CURLE_OK; };
        check(curl_easy_setopt(easy, CURLOPT_URL, url.c_str()));
        check(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
#if LIBCURL_VERSION_NUM >= 0x075500  // the string form arrived in 7.85
        check(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
        check(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
#else
        check(curl_easy_setopt(easy, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS)));
        check(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS)));
#endif
        check(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
        check(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, most_redirects));
        check(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limit_ms));
        // Error statuses end the transfer before their body is read.
        check(curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L));
        // Signals would reach the game's own thread; the resolver runs in its own thread anyway.
        check(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
        check(curl_easy_setopt(easy, CURLOPT_USERAGENT, "Rallyfield"));
        // "": every coding this curl can decode; the write callback sees the decoded bytes, so
        // a small reply that unpacks to gigabytes is cut off by the cap too.
        if (decode_content) check(curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""));
        check(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, detail));
        check(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive));
        check(curl_easy_setopt(easy, CURLOPT_WRITEDATA, this));
        // A declared length over the cap fails before the body starts; 0 would mean "no limit".
        if (cap > 0) {
            const auto most = std::numeric_limits<curl_off_t>::max();
            const curl_off_t declared = cap < std::size_t(most) ? curl_off_t(cap) : most;
            check(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, declared));
        }
        return set;
    }

    // Empty for success, otherwise why the transfer failed.
    std::string failure(CURLcode result, long status, long limit_ms) const {
        if (over_cap || result == CURLE_FILESIZE_EXCEEDED)
            return "body larger than " + std::to_string(cap) + " bytes";
        switch (result) {
        case CURLE_OK:
            break;
        case CURLE_HTTP_RETURNED_ERROR:
            return "HTTP status " + std::to_string(status);
        case CURLE_OPERATION_TIMEDOUT:
            return "timed out after " + seconds_text(limit_ms) + " s";
        case CURLE_COULDNT_RESOLVE_HOST:
            return "could not resolve the host";
        case CURLE_COULDNT_CONNECT:
            return "could not connect";
        case CURLE_TOO_MANY_REDIRECTS:
            return "too many redirects";
        case CURLE_UNSUPPORTED_PROTOCOL:
            return "protocol not allowed";
        default:
            return detail[0] != '\0' ? std::string(detail) : std::string(curl_easy_strerror(result));
        }
        if (status < 200 || status > 299) return "HTTP status " + std::to_string(status);
        return {};
    }
};

HttpGet::HttpGet(std::string url, HttpOptions options) : url_(std::move(url)), options_(options) {
    if (std::string refusal = http_url_refusal(url_); !refusal.empty()) {
        fail(std::move(refusal));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->cap = options_.body_cap_bytes;
    transfer->decode_content = options_.decode_content;
    transfer->multi = curl_multi_init();
    transfer->easy = curl_easy_init();
    if (!transfer->multi || !transfer->easy) {
        fail("could not start a transfer");
        return;
    }
    if (!transfer->configure(url_, timeout_ms(options_.timeout_seconds))) {
        fail("could not set up the transfer");
        return;
    }
    if (curl_multi_add_handle(transfer->multi, transfer->easy) != CURLM_OK) {
        fail("could not start a transfer");
        return;
    }
    transfer->attached = true;
    transfer_ = std::move(transfer);
}

HttpGet::~HttpGet() = default;

bool HttpGet::poll() {
    if (done_) return true;
    int running = 0;
    if (const CURLMcode rc = curl_multi_perform(transfer_->multi, &running); rc != CURLM_OK) {
        fail(std::string("transfer broke: ") + curl_multi_strerror(rc));
        return true;
    }
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(transfer_->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        const CURLcode result = message->data.result;
        long status = 0;
        curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status);
        status_ = status;
        std::string reason = transfer_->failure(result, status, timeout_ms(options_.timeout_seconds));
        if (!reason.empty()) {
            fail(std::move(reason));
            return true;
        }
        done_ = true;
        ok_ = true;
        body_ = std::move(transfer_->received);
        transfer_.reset();
        return true;
    }
    return false;
}

void HttpGet::fail(std::string reason) {
    done_ = true;
    ok_ = false;
    body_.clear();
    error_ = std::move(reason);
    transfer_.reset();
    log_error("HTTP GET " + loggable_url(url_) + " failed: " + error_);
}

}  // namespace rf
