/*
 * Runs an HTTP server on a loopback port picked by the system and, beside it, a bare socket that
 * listens and is never accepted from. The constructor registers the routes, binds, starts the
 * listening thread and waits up to five seconds for it, so a test can connect once started() is
 * true. Handlers run on the server's own threads, so the body they share with the test sits behind
 * a mutex, and the request counter and stop flag are atomic.
 */
#include "reward/date_server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace rf::test {
namespace {
constexpr auto kStartGuard = std::chrono::seconds(5);
constexpr std::size_t kHugeBytes = 10 * 1024 * 1024;
}  // namespace

DateServer::DateServer() : server_(std::make_unique<httplib::Server>()) {
    server_->set_keep_alive_max_count(1);
    add_routes();
    // Binding comes before the thread starts, so port_ is already set when the first request can
    // arrive; without a positive port no thread is started and started() stays false.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ > 0) {
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + kStartGuard;
        while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        running_ = server_->is_running();
    }

    // Listening with a backlog but never accepting: the client's connection completes and
    // its request waits unread.
    silent_socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, so bind() picks a free one and getsockname() reads it back.
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof where;
    if (silent_socket_ >= 0 && ::bind(silent_socket_, reinterpret_cast<sockaddr*>(&where), length) == 0 &&
        ::listen(silent_socket_, 8) == 0 &&
        ::getsockname(silent_socket_, reinterpret_cast<sockaddr*>(&where), &length) == 0)
        silent_port_ = ntohs(where.sin_port);
}

DateServer::~DateServer() {
    // Raised before the join: a trickling answer looks at it between naps and gives up within
    // about 100 ms instead of holding the join.
    stopping_ = true;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    if (silent_socket_ >= 0) ::close(silent_socket_);
}

std::string DateServer::address(const std::string& base) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + base;
}

std::string DateServer::silent_origin() const { return "http://127.0.0.1:" + std::to_string(silent_port_) + "/"; }

void DateServer::reply(std::string body) {
    std::lock_guard lock(mutex_);
    body_ = std::move(body);
}

std::string DateServer::body() const {
    std::lock_guard lock(mutex_);
    return body_;
}

void DateServer::add_routes() {
    auto& s = *server_;
    s.Get("/plain/sdate.php", [this](const httplib::Request&, httplib::Response& res) {
        ++requests_;
        res.set_content(body(), "text/plain");
    });
    // "2021-03-20" compressed: as gzip (no name, no time) and as a zlib stream.
    static const std::string gzip_date("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x33\x32\x30\x32\xd4\x35\x30\xd6"
                                       "\x35\x32\x00\x00\x08\x48\xf0\x6b\x0a\x00\x00\x00", 30);
    static const std::string deflate_date("\x78\x9c\x33\x32\x30\x32\xd4\x35\x30\xd6\x35\x32\x00\x00\x0a\x7a\x01\xe5", 18);
    for (const auto& [coding, bytes] : {std::pair{"gzip", &gzip_date}, std::pair{"deflate", &deflate_date}}) {
        const std::string name = coding;
        // The handlers outlive this function, so they copy the name and point at the static
        // strings.
        const std::string* body = bytes;
        s.Get("/" + name + "/sdate.php", [this, name, body](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            res.set_header("Content-Encoding", name);
            res.set_content(*body, "application/octet-stream");
        });
    }
    s.Get("/status/sdate.php", [this](const httplib::Request&, httplib::Response& res) {
        ++requests_;
        res.status = 500;
        res.set_content("2099-01-01", "text/plain");
    });
    s.Get("/huge/sdate.php", [this](const httplib::Request&, httplib::Response& res) {
        ++requests_;
        std::string huge;
        // Each line adds 11 bytes and 10485760 is no multiple of 11, so the text ends one byte
        // over, at 10485761.
        huge.reserve(kHugeBytes);
        while (huge.size() < kHugeBytes) huge += "2099-01-01\n";
        res.set_content(huge, "text/plain");
    });
    s.Get("/trickle/sdate.php", [this](const httplib::Request&, httplib::Response& res) {
        ++requests_;
        res.set_chunked_content_provider("text/plain", [this](std::size_t offset, httplib::DataSink& sink) {
            // One byte, then a second's pause in short naps so that stopping the server is quick.
            for (int nap = 0; nap < 10 && !stopping_; ++nap)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (stopping_) return false;
            // offset counts the bytes already sent: 0 gives '2', 4 gives '-', and 10 starts the
            // date again.
            const char byte = "2099-01-01"[offset % 10];
            return sink.write(&byte, 1);
        });
    });
}

}  // namespace rf::test
