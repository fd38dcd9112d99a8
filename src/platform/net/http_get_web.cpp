#include "platform/net/http_get.h"

#include <emscripten/fetch.h>  // the browser's fetch; kept out of the header

#include <cmath>
#include <cstring>
#include <utility>

#include "platform/base/log.h"
#include "platform/net/url_check.h"

namespace rf {
namespace {

constexpr double longest_timeout_ms = 4e9;   // the attribute is 32 bits; beyond any use anyway

unsigned timeout_ms(double seconds) {
    // The browser reads 0 as "no limit": a zero, negative or NaN limit ends at once instead.
    if (!(seconds > 0)) return 1;
    const double ms = std::ceil(seconds * 1000);
    return ms < longest_timeout_ms ? unsigned(ms) : unsigned(longest_timeout_ms);
}

}  // namespace

/// What the browser's callbacks fill in. A transfer whose HttpGet is gone before the browser
/// answers is left to finish on its own (orphaned) and frees itself then: the browser's request
/// cannot be withdrawn without a callback arriving for memory already freed.
struct HttpGet::Transfer {
    emscripten_fetch_t* fetch = nullptr;
    bool finished = false;
    bool orphaned = false;
    bool succeeded = false;
    long status = 0;
    bool over_cap = false;
    std::string received;
    std::string problem;
    std::size_t cap = 0;

    static void done(emscripten_fetch_t* fetch, bool success) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        transfer->finished = true;
        transfer->succeeded = success;
        transfer->status = long(fetch->status);
        if (fetch->numBytes > transfer->cap) transfer->over_cap = true;
        else if (success && fetch->data) transfer->received.assign(fetch->data, std::size_t(fetch->numBytes));
        if (!success) transfer->problem = fetch->status == 0 ? "no answer (offline, refused or timed out)"
                                                             : "status " + std::to_string(fetch->status);
        emscripten_fetch_close(fetch);
        transfer->fetch = nullptr;
        if (transfer->orphaned) delete transfer;
    }
    static void on_success(emscripten_fetch_t* fetch) { done(fetch, true); }
    static void on_error(emscripten_fetch_t* fetch) { done(fetch, false); }
};

HttpGet::HttpGet(std::string url, HttpOptions options) : url_(std::move(url)), options_(options) {
    if (const std::string refusal = http_url_refusal(url_); !refusal.empty()) {
        fail(refusal);
        return;
    }
    transfer_ = std::make_unique<Transfer>();
    transfer_->cap = options_.body_cap_bytes;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = timeout_ms(options_.timeout_seconds);
    attr.userData = transfer_.get();
    attr.onsuccess = Transfer::on_success;
    attr.onerror = Transfer::on_error;
    transfer_->fetch = emscripten_fetch(&attr, url_.c_str());
    if (!transfer_->fetch) {
        transfer_.reset();
        fail("the browser refused the request");
    }
}

HttpGet::~HttpGet() {
    if (transfer_ && !transfer_->finished) {
        transfer_->orphaned = true;
        transfer_.release();   // freed by its last callback
    }
}

bool HttpGet::poll() {
    if (done_ || !transfer_ || !transfer_->finished) return done_;
    Transfer& t = *transfer_;
    status_ = t.status;
    if (t.over_cap) {
        fail("body larger than " + std::to_string(options_.body_cap_bytes) + " bytes");
    } else if (!t.succeeded || status_ < 200 || status_ > 299) {
        fail(t.problem.empty() ? "status " + std::to_string(status_) : t.problem);
    } else {
        body_ = std::move(t.received);
        ok_ = true;
        done_ = true;
    }
    transfer_.reset();
    return done_;
}

void HttpGet::fail(std::string reason) {
    error_ = std::move(reason);
    body_.clear();
    ok_ = false;
    done_ = true;
    log_error("HTTP GET " + loggable_url(url_) + " failed: " + error_);
}

}  // namespace rf
