/*
 * Keeps render targets as RGBA textures in a map keyed by handle, so stretching, copying and
 * reading back need no graphics device. A blit names its target directly, while read_pixels takes
 * from whichever target set_active chose last. The screen handle has no texture here, so blits to
 * it and reads from it do nothing.
 */
#include "platform/engine/render_targets.h"

#include <algorithm>
#include <map>

#include "platform/base/log.h"

namespace rf {
namespace {

/// Nearest-pixel stretch of `source` over `target`.
void stretch(const Texture& source, Texture& target) {
    if (source.width <= 0 || source.height <= 0) return;
    for (int y = 0; y < target.height; ++y) {
        // Stretching 2 rows to 4 picks source rows 0, 0, 1, 1. Since y < target.height, the
        // quotient stays below source.height, and the long long product cannot overflow.
        const int sy = int((long long)y * source.height / target.height);
        for (int x = 0; x < target.width; ++x) {
            const int sx = int((long long)x * source.width / target.width);
            std::copy_n(&source.rgba[(std::size_t(sy) * source.width + sx) * 4], 4,
                        &target.rgba[(std::size_t(y) * target.width + x) * 4]);
        }
    }
}

class MemoryRenderTargets final : public RenderTargets {
public:
    RenderTargetId get_temporary(int width, int height) override {
        if (width <= 0 || height <= 0) {
            log_error("No render target of " + std::to_string(width) + " x " + std::to_string(height));
            return kScreenTarget;
        }
        // Handles count up from 1 and are not reused, so a released handle finds nothing instead
        // of a newer target.
        const RenderTargetId id = next_++;
        targets_.emplace(id, Texture("render target", width, height));
        return id;
    }
    void release_temporary(RenderTargetId target) override {
        targets_.erase(target);
        // Without this, active_ would keep naming a target whose texture is gone.
        if (active_ == target) active_ = kScreenTarget;
    }
    void blit(const Texture& source, RenderTargetId target) override {
        if (auto* t = find(target)) stretch(source, *t);
    }
    RenderTargetId active() const override { return active_; }
    void set_active(RenderTargetId target) override { active_ = target; }
    void read_pixels(int x, int y, int width, int height, Texture& into, int dx, int dy) override {
        const Texture* from = find(active_);
        if (!from) return;   // the screen of a run without a window holds nothing
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < width; ++col) {
                // Both rectangles are clipped pixel by pixel, so negative offsets are allowed:
                // with x = -1, column 0 is skipped and column 1 copies source column 0 to dx + 1.
                const int sx = x + col, sy = y + row, tx = dx + col, ty = dy + row;
                if (sx < 0 || sy < 0 || sx >= from->width || sy >= from->height) continue;
                if (tx < 0 || ty < 0 || tx >= into.width || ty >= into.height) continue;
                std::copy_n(&from->rgba[(std::size_t(sy) * from->width + sx) * 4], 4,
                            &into.rgba[(std::size_t(ty) * into.width + tx) * 4]);
            }
        }
    }
    int live_temporaries() const override { return int(targets_.size()); }

private:
    Texture* find(RenderTargetId id) {
        const auto at = targets_.find(id);
        return at == targets_.end() ? nullptr : &at->second;
    }
    const Texture* find(RenderTargetId id) const {
        const auto at = targets_.find(id);
        return at == targets_.end() ? nullptr : &at->second;
    }

    std::map<RenderTargetId, Texture> targets_;
    RenderTargetId next_ = 1;
    RenderTargetId active_ = kScreenTarget;
};

}  // namespace

std::unique_ptr<RenderTargets> make_memory_render_targets() { return std::make_unique<MemoryRenderTargets>(); }

}  // namespace rf
