#pragma once
// Keeps the game from running ahead of the GL driver. A software driver queues every frame
// handed to it until its drawing threads get to it, holding each queued frame's binned
// triangles meanwhile, and a swap that shows nothing (SDL's offscreen driver) never waits:
// frames drawn as fast as the game makes them (screenshots, scripted window runs) took the
// process past 2 GB of driver memory within 25 s before this, and on a slow machine the picture
// would lag the player's hand by as many frames as were queued. After each swap a fence marks the frame;
// once more than `limit` frames are unfinished the oldest is waited for.
#include <cstddef>
#include <deque>

struct __GLsync;

namespace rf {

class FramesInFlight {
public:
    explicit FramesInFlight(std::size_t limit = 2) : limit_(limit) {}
    ~FramesInFlight();   // needs the frames' GL context still current
    FramesInFlight(const FramesInFlight&) = delete;
    FramesInFlight& operator=(const FramesInFlight&) = delete;

    /// Call right after the swap: marks the frame just handed over and waits, if need be,
    /// until no more than `limit` frames are still being drawn.
    void frame_submitted();
    std::size_t unfinished() const { return fences_.size(); }

private:
    std::size_t limit_;
    std::deque<__GLsync*> fences_;
};

}  // namespace rf
