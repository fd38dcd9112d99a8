#pragma once
// A small HTTP server on 127.0.0.1 with an ephemeral port, on threads of its own, serving the
// replies the GET tests need. Stopping it releases any reply that is still waiting.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace rf::test {

class LocalHttpServer {
public:
    static constexpr const char* hello_body = "hello, table";
    static constexpr const char* error_body = "not here, see the list of tables";
    /// How long /slow keeps its reply back, unless the server stops first.
    static constexpr double slow_reply_seconds = 2;

    /// Starts listening; check started() before use.
    LocalHttpServer();
    /// Releases waiting replies, stops and joins the server thread.
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool started() const { return port_ > 0 && running_; }
    /// "http://127.0.0.1:PORT", without a trailing slash.
    std::string origin() const;

private:
    void add_routes();
    void wait_or_release(double seconds);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
    bool running_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> released_{false};
};

}  // namespace rf::test
