#pragma once
// One HTTP GET driven from the frame loop: the game calls poll() once per frame until done().
// Every failure completes with an empty body and one error line in the log, so callers only
// need to look at the body (the daily reward treats a short body as "no date today").
// One file per platform implements it (http_get_curl.cpp on a desktop, on libcurl).
#include <cstddef>
#include <memory>
#include <string>

namespace rf {

/// Limits of one GET.
struct HttpOptions {
    /// Wall-clock limit for the whole transfer, redirects included, in seconds.
    double timeout_seconds = 10;
    /// Largest body accepted; a longer one ends the transfer as soon as it passes this size.
    std::size_t body_cap_bytes = 64 * 1024;
    /// Offer the server every content coding this platform can decode (gzip, deflate, ...) and
    /// hand the body on decoded; the cap then counts decoded bytes. (A browser always does.)
    bool decode_content = false;
};

/// One GET of an http or https address. Follows a few redirects, to http or https only.
class HttpGet {
public:
    /// Checks the address and prepares the transfer; a refused address completes at once.
    explicit HttpGet(std::string url, HttpOptions options = {});
    /// Cancels the transfer if it is still running, without a log line.
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    /// Advances the transfer without blocking; call once per frame. Returns done().
    bool poll();
    /// Whether the transfer has completed, with success or failure.
    bool done() const { return done_; }
    /// Completed with a 2xx status and a body within the cap.
    bool ok() const { return ok_; }
    /// Status of the last response received, 0 when none.
    long status() const { return status_; }
    /// The body; empty until done and on every failure.
    const std::string& body() const { return body_; }
    /// A short reason on failure, empty otherwise.
    const std::string& error() const { return error_; }

private:
    struct Transfer;  // the library's handles, alive only while the transfer runs

    void fail(std::string reason);

    std::string url_;
    HttpOptions options_;
    bool done_ = false;
    bool ok_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace rf
