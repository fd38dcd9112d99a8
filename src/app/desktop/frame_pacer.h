#pragma once
// Holds the desktop loop to the game's target frame rate. Neither SDL's offscreen driver nor
// Xvfb waits for a display refresh, and a real display may refresh faster than the game
// wants, so the shell sleeps to each frame's deadline itself.
#include <chrono>

namespace rf {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    /// `frames_per_second` <= 0 means the default of 60.
    explicit FramePacer(int frames_per_second = 60);
    void set_rate(int frames_per_second);
    int rate() const { return rate_; }

    /// Sleeps until this frame's deadline; returns the seconds since the previous call,
    /// at most 0.1 s (a stall, such as a dragged window, does not become one long step).
    double wait();
    /// When the next frame is due (the deadline wait() sleeps to).
    Clock::time_point deadline() const { return deadline_; }

private:
    int rate_ = 60;
    Clock::time_point deadline_;
    Clock::time_point last_;
    bool started_ = false;
};

}  // namespace rf
