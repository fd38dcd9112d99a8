#pragma once
// A copy of any texture that the CPU can read, made by drawing it into a temporary render
// target and reading that back: on the desktop the pixels go through the GPU.
#include "platform/engine/texture.h"

namespace rf {
class RenderTargets;
}

class GetReadableTexture {
public:
    /// A new texture of the same size with the same pixels; it belongs to the caller. The render
    /// target that was active before is active again afterwards, and the temporary one is released.
    /// When no render target can be had the copy is blank, and `copied` (if given) says so.
    static rf::Texture GetTexture(rf::RenderTargets& targets, const rf::Texture& texture, bool* copied = nullptr);
};
