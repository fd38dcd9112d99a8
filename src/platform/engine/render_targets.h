#pragma once
// Render targets as the graphics back end keeps them: on the desktop, framebuffers on the GPU;
// without a window, textures in memory. The game copies textures through them (the texture
// crop reads back any texture this way). Targets are named by handles; 0 is the screen.
#include <memory>

#include "platform/engine/texture.h"

namespace rf {

using RenderTargetId = int;
inline constexpr RenderTargetId kScreenTarget = 0;

class RenderTargets {
public:
    virtual ~RenderTargets() = default;

    /// A w x h colour target without depth, 8 bits a channel, linear (no sRGB conversion).
    /// Hand it back with release_temporary; 0 when none can be made.
    virtual RenderTargetId get_temporary(int width, int height) = 0;
    virtual void release_temporary(RenderTargetId target) = 0;
    /// Draws the whole texture over the whole target, stretched to its size.
    virtual void blit(const Texture& source, RenderTargetId target) = 0;
    /// The target drawing and reading go to.
    virtual RenderTargetId active() const = 0;
    virtual void set_active(RenderTargetId target) = 0;
    /// Reads the w x h block at (x, y) of the active target into `into` at (dx, dy); rows count
    /// from the texture's first row, as the texture's own pixels do. Parts outside either are skipped.
    virtual void read_pixels(int x, int y, int width, int height, Texture& into, int dx, int dy) = 0;
    /// Temporary targets handed out and not yet released.
    virtual int live_temporaries() const = 0;
};

/// Targets kept as textures in memory: what a run without a window draws into.
std::unique_ptr<RenderTargets> make_memory_render_targets();

}  // namespace rf
