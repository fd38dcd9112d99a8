/*
 * Jobs pass from enqueue to the worker threads through one deque; a single mutex guards it along
 * with busy_ and ending_, while two condition variables announce work and room.
 */
#include "connection_pool.h"

#include <utility>

namespace date_service {

ConnectionPool::ConnectionPool(std::size_t workers) : capacity_(workers > 0 ? workers : 1) {
    workers_.reserve(capacity_);
    for (std::size_t i = 0; i < capacity_; ++i) workers_.emplace_back([this] { work(); });
}

ConnectionPool::~ConnectionPool() { shutdown(); }

void ConnectionPool::enqueue(std::function<void()> job) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Queued jobs count like running ones: with a capacity of 2, one running and one queued make a
    // third caller wait.
    slot_free_.wait(lock, [this] { return ending_ || busy_ + jobs_.size() < capacity_; });
    jobs_.push_back(std::move(job));
    job_ready_.notify_one();
}

void ConnectionPool::shutdown() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (ending_ && workers_.empty()) return;
        ending_ = true;
    }
    job_ready_.notify_all();
    slot_free_.notify_all();
    // Joined with the mutex released, because the workers need it to drain the queue and return.
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

std::size_t ConnectionPool::in_flight() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return busy_ + jobs_.size();
}

void ConnectionPool::work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            job_ready_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
            if (jobs_.empty()) return;   // ending, and nothing left to serve
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++busy_;
        }
        job();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --busy_;
        }
        // Room appears here and not at the pop, which leaves busy_ + jobs_.size() unchanged.
        slot_free_.notify_one();
    }
}

}  // namespace date_service
