#pragma once
// The workers that serve the date service's connections, at most a fixed number at once. The
// listening thread hands over each accepted connection; when every worker is busy it waits, so
// further clients stay in the system's queue of pending connections instead of piling up here.
// Together with short read time-outs, a crowd of idle clients holding sockets only ever delays
// a real request by about one time-out, and never takes more threads or descriptors.
#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace date_service {

class ConnectionPool : public httplib::TaskQueue {
public:
    explicit ConnectionPool(std::size_t workers);
    ~ConnectionPool() override;

    /// Waits while `workers` connections are being served or waiting, then queues this one.
    void enqueue(std::function<void()> job) override;
    /// Serves what is queued, then ends the workers.
    void shutdown() override;

    /// How many connections are being served or waiting right now.
    std::size_t in_flight() const;

private:
    void work();

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable job_ready_;
    std::condition_variable slot_free_;
    std::deque<std::function<void()>> jobs_;
    std::size_t busy_ = 0;
    bool ending_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace date_service
