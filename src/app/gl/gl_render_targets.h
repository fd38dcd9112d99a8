#pragma once
// Render targets on the GPU: framebuffers with an 8-bit RGBA colour texture and no depth.
// Textures are uploaded with their first row as GL's row 0, so a read gives rows back in
// the texture's own order. Every call leaves the GL bindings it touches as it found them,
// apart from set_active, whose purpose is to change one. Needs the window's context current.
#include <cstdint>
#include <map>

#include "platform/engine/render_targets.h"

namespace rf {

class GlRenderTargets final : public RenderTargets {
public:
    GlRenderTargets() = default;
    ~GlRenderTargets() override;
    GlRenderTargets(const GlRenderTargets&) = delete;
    GlRenderTargets& operator=(const GlRenderTargets&) = delete;

    RenderTargetId get_temporary(int width, int height) override;
    void release_temporary(RenderTargetId target) override;
    void blit(const Texture& source, RenderTargetId target) override;
    RenderTargetId active() const override;
    void set_active(RenderTargetId target) override;
    void read_pixels(int x, int y, int width, int height, Texture& into, int dx, int dy) override;
    int live_temporaries() const override { return int(targets_.size()); }

private:
    struct Target {
        std::uint32_t framebuffer = 0;
        std::uint32_t color = 0;
        int width = 0, height = 0;
    };
    std::map<RenderTargetId, Target> targets_;
};

}  // namespace rf
