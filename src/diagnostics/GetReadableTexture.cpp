/*
 * Blits a texture to a temporary target of its own size and reads the pixels into a new texture,
 * returning early when the screen target is all it gets.
 */
#include "diagnostics/GetReadableTexture.h"

#include "platform/base/log.h"
#include "platform/engine/render_targets.h"

rf::Texture GetReadableTexture::GetTexture(rf::RenderTargets& targets, const rf::Texture& texture, bool* copied) {
    if (copied) *copied = false;
    const rf::RenderTargetId temporary = targets.get_temporary(texture.width, texture.height);
    rf::Texture readable(texture.name + " (readable)", texture.width, texture.height);
    if (temporary == rf::kScreenTarget) {
        rf::log_error("No render target to read the texture '" + texture.name + "' through; its copy is blank");
        return readable;
    }
    targets.blit(texture, temporary);
    // read_pixels is given no source, so the temporary must be active while it runs; the earlier
    // target is put back before the release.
    const rf::RenderTargetId previous = targets.active();
    targets.set_active(temporary);
    targets.read_pixels(0, 0, texture.width, texture.height, readable, 0, 0);
    targets.set_active(previous);
    targets.release_temporary(temporary);
    if (copied) *copied = true;
    return readable;
}
