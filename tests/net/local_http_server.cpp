/*
 * Runs an httplib server on a thread of its own: the constructor registers the routes, binds a
 * free port, starts the listen loop and waits until it runs. Handlers that hold a reply back or
 * stream without end watch `released_`, which the destructor sets before it stops the server and
 * joins the thread. Waiting handlers sleep on `wake_` under `mutex_`, while the stream polls the
 * flag between chunks.
 */
#include "net/local_http_server.h"

#include <httplib.h>

#include <chrono>

namespace rf::test {
namespace {
constexpr auto start_guard = std::chrono::seconds(5);
constexpr std::size_t endless_chunk_bytes = 1024;
}  // namespace

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<httplib::Server>()) {
    // One request per connection, so no worker lingers on an idle connection at stop.
    server_->set_keep_alive_max_count(1);
    // Routes go in before the thread starts, so the handler table is not changed while requests
    // are served.
    add_routes();
    port_ = server_->bind_to_any_port("127.0.0.1");
    // When binding fails no thread starts and `running_` stays false, so `started()` reports it
    // and the destructor has nothing to join.
    if (port_ <= 0) return;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only works once the loop runs; connections made before that wait in the backlog.
    const auto deadline = std::chrono::steady_clock::now() + start_guard;
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    running_ = server_->is_running();
}

LocalHttpServer::~LocalHttpServer() {
    {
        // Setting the flag under the mutex closes the gap between a waiter's check of it and its
        // sleep, where the notify below would be lost.
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    wake_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string LocalHttpServer::origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

void LocalHttpServer::wait_or_release(double seconds) {
    std::unique_lock lock(mutex_);
    // The predicate ignores spurious wake-ups and returns at once if the release came before the
    // wait.
    wake_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return released_.load(); });
}

void LocalHttpServer::add_routes() {
    auto& s = *server_;
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content(hello_body, "text/plain"); });
    s.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    // A body of exactly N bytes, with its length declared.
    s.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.matches[1].str()), 'x'), "text/plain");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content(error_body, "text/plain");
    });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(error_body, "text/plain");
    });
    s.Get("/unchanged", [](const httplib::Request&, httplib::Response& res) { res.status = 304; });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        wait_or_release(slow_reply_seconds);
        res.set_content("late", "text/plain");
    });
    // A reply with no declared length that never ends until the client hangs up.
    s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
        // httplib calls the provider again after each chunk, until `done()` is called or a failed
        // write returns false because the client has gone.
        res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
            if (released_) {
                sink.done();
                return true;
            }
            const std::string chunk(endless_chunk_bytes, 'x');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    // The handlers outlive this function and keep only the pointer `to`, so pass string literals
    // or other text that lives as long as the server.
    auto redirect = [&s](const char* from, const char* to) {
        s.Get(from, [to](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", to);
        });
    };
    redirect("/redirect", "/hello");
    redirect("/loop", "/loop");
    redirect("/to-file", "file:///etc/hostname");
}

}  // namespace rf::test
