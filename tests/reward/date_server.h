#pragma once
// A date service on 127.0.0.1 for the reward's tests, on threads of its own. Each way of
// answering has its own base address; every one serves "sdate.php" under it:
//   /plain/      status 200 with the body set by reply()
//   /status/     status 500 with a date in its body
//   /huge/       ten megabytes of date-like text
//   /trickle/    one byte a second, for ever
//   /gzip/, /deflate/   2021-03-20, sent compressed with that content coding
// silent_origin() is a port that accepts connections and never answers.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace rf::test {

class DateServer {
public:
    DateServer();
    ~DateServer();
    DateServer(const DateServer&) = delete;
    DateServer& operator=(const DateServer&) = delete;

    bool started() const { return port_ > 0 && running_ && silent_port_ > 0; }
    /// "http://127.0.0.1:PORT/" + `base`.
    std::string address(const std::string& base) const;
    /// A listening port whose connections are accepted by the system and never read.
    std::string silent_origin() const;
    /// What /plain/sdate.php answers from now on.
    void reply(std::string body);
    int requests() const { return requests_; }

private:
    void add_routes();
    std::string body() const;

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;
    bool running_ = false;
    int silent_socket_ = -1;
    int silent_port_ = -1;
    mutable std::mutex mutex_;
    std::string body_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
};

}  // namespace rf::test
