#pragma once
// A picture of what lies under a modal panel (the 3D view, the interface behind the dimming,
// the dimming itself) kept on the GPU: while it does not change, each frame shows it again with
// one copy instead of drawing it. Needs the window's GL context current.
#include <cstdint>

namespace rf {

class BackdropCache {
public:
    BackdropCache() = default;
    ~BackdropCache();
    BackdropCache(const BackdropCache&) = delete;
    BackdropCache& operator=(const BackdropCache&) = delete;

    /// Makes the cache (width x height, colour and depth) the framebuffer drawn into; false when
    /// the GL cannot make one, and the window's framebuffer stays bound.
    bool draw_into(int width, int height);
    /// Copies the cache into the window's framebuffer, which stays bound.
    void show() const;
    /// Whether it holds the backdrop of the frame before.
    bool filled = false;

private:
    void release();
    std::uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool unsupported_ = false;   // tried once and failed: not tried again
};

}  // namespace rf
