#include "app/desktop/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace rf {

FramePacer::FramePacer(int frames_per_second) { set_rate(frames_per_second); }

void FramePacer::set_rate(int frames_per_second) { rate_ = frames_per_second > 0 ? frames_per_second : 60; }

double FramePacer::wait() {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_));
    auto now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        deadline_ = now + period;
        return 1.0 / rate_;
    }
    if (now < deadline_) {
        std::this_thread::sleep_until(deadline_);
        now = Clock::now();
    }
    // Deadlines step by whole periods so the rate holds on average; a frame that ran late
    // starts a new schedule rather than letting the next ones rush to catch up.
    deadline_ += period;
    if (deadline_ < now) deadline_ = now + period;
    const double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return std::clamp(dt, 0.0, 0.1);
}

}  // namespace rf
