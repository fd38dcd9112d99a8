/*
 * Makes offscreen colour targets, each a texture with a framebuffer around it, and copies pixels
 * into and out of them. A target's id is its framebuffer's GL name, so the active target is read
 * straight from the GL binding rather than tracked here. Creating, filling and reading a target
 * leave the caller's bindings as they were; only activating a target, or releasing the active one,
 * is meant to change what is drawn into. All of it, the destructor included, needs the GL context
 * current.
 */
#include "app/gl/gl_render_targets.h"

#include <algorithm>
#include <vector>

#include "app/gl/gl_api.h"
#include "platform/base/log.h"

namespace rf {
namespace {

/// Puts back the framebuffer, texture and pixel-store bindings in force when it was made.
class SavedBindings {
public:
    // Draw and read framebuffers are saved apart because they can differ. The texture binding is
    // that of the active texture unit, so the unit must not change while this object lives.
    SavedBindings() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack_);
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &unpack_row_);
        glGetIntegerv(GL_PACK_ALIGNMENT, &pack_);
        glGetIntegerv(GL_PACK_ROW_LENGTH, &pack_row_);
        glGetBooleanv(GL_SCISSOR_TEST, &scissor_);
    }
    ~SavedBindings() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw_));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read_));
        glBindTexture(GL_TEXTURE_2D, GLuint(texture_));
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpack_);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, unpack_row_);
        glPixelStorei(GL_PACK_ALIGNMENT, pack_);
        glPixelStorei(GL_PACK_ROW_LENGTH, pack_row_);
        if (scissor_) glEnable(GL_SCISSOR_TEST);
        else glDisable(GL_SCISSOR_TEST);
    }
    SavedBindings(const SavedBindings&) = delete;
    SavedBindings& operator=(const SavedBindings&) = delete;

private:
    GLint draw_ = 0, read_ = 0, texture_ = 0, unpack_ = 4, unpack_row_ = 0, pack_ = 4, pack_row_ = 0;
    GLboolean scissor_ = GL_FALSE;
};

// Leaves the new texture bound and the unpack settings changed, so callers hold a SavedBindings.
// Null pixels allocate storage with undefined contents; otherwise width * height * 4 bytes are
// read.
GLuint make_color_texture(int width, int height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // GL_RGBA8, not an sRGB format: the bytes are copied as they are.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return texture;
}

// Returns 0 when the GL finds the framebuffer incomplete; the colour texture remains the caller's
// to delete. On success the new framebuffer stays bound for both drawing and reading.
GLuint make_framebuffer(GLuint color) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &framebuffer);
        return 0;
    }
    return framebuffer;
}

}  // namespace

GlRenderTargets::~GlRenderTargets() {
    for (auto& [id, target] : targets_) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.color);
    }
}

RenderTargetId GlRenderTargets::get_temporary(int width, int height) {
    // Checked first, since a size that is not positive or exceeds the limit could give no usable
    // texture.
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    if (width <= 0 || height <= 0 || width > most || height > most) {
        log_error("No render target of " + std::to_string(width) + " x " + std::to_string(height) +
                  " (this GPU's largest is " + std::to_string(most) + ")");
        return kScreenTarget;
    }
    SavedBindings saved;
    // The framebuffer starts as 0 because it can only be made once its texture exists.
    Target target{0, make_color_texture(width, height, nullptr), width, height};
    target.framebuffer = make_framebuffer(target.color);
    if (target.framebuffer == 0) {
        glDeleteTextures(1, &target.color);
        log_error("The GPU refused a render target of " + std::to_string(width) + " x " + std::to_string(height));
        return kScreenTarget;
    }
    const auto id = RenderTargetId(target.framebuffer);
    targets_.emplace(id, target);
    return id;
}

// An id that is not in the map, such as one already released, is ignored.
void GlRenderTargets::release_temporary(RenderTargetId target) {
    const auto at = targets_.find(target);
    if (at == targets_.end()) return;
    // A released target that is still bound would leave drawing going nowhere: back to the screen.
    if (active() == target) set_active(kScreenTarget);
    glDeleteFramebuffers(1, &at->second.framebuffer);
    glDeleteTextures(1, &at->second.color);
    // The GL may hand out the same framebuffer name again, and emplace would not replace an old
    // entry, so the entry has to go with the objects.
    targets_.erase(at);
}

// Uploads the source into a passing texture and lets the GPU copy it over the whole target,
// stretched if the sizes differ. An unknown target or an empty source does nothing.
void GlRenderTargets::blit(const Texture& source, RenderTargetId target) {
    const auto at = targets_.find(target);
    if (at == targets_.end() || source.width <= 0 || source.height <= 0) return;
    SavedBindings saved;
    GLuint upload = make_color_texture(source.width, source.height, source.rgba.data());
    GLuint from = make_framebuffer(upload);
    if (from != 0) {
        // The scissor box would clip the blit as well; the saved state turns it back on.
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, at->second.framebuffer);
        // At equal sizes nearest filtering copies each texel exactly; linear smooths the picture
        // when it is stretched.
        const bool same_size = source.width == at->second.width && source.height == at->second.height;
        glBlitFramebuffer(0, 0, source.width, source.height, 0, 0, at->second.width, at->second.height,
                          GL_COLOR_BUFFER_BIT, same_size ? GL_NEAREST : GL_LINEAR);
        glDeleteFramebuffers(1, &from);
    } else {
        log_error("The GPU could not read the texture '" + source.name + "'");
    }
    glDeleteTextures(1, &upload);
}

// This query gives the draw framebuffer, whatever is bound for reading.
RenderTargetId GlRenderTargets::active() const {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return RenderTargetId(bound);
}

void GlRenderTargets::set_active(RenderTargetId target) { glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target)); }

void GlRenderTargets::read_pixels(int x, int y, int width, int height, Texture& into, int dx, int dy) {
    // Clip to the texture being filled; the GL gives 0 for pixels outside the target.
    const int left = std::max(0, -dx), top = std::max(0, -dy);
    // For example, 10 columns read to dx = -3 in a texture 5 wide: left is 3 and w is min(10, 8) -
    // 3 = 5, so source columns 3 to 7 land in columns 0 to 4.
    const int w = std::min(width, into.width - dx) - left, h = std::min(height, into.height - dy) - top;
    if (w <= 0 || h <= 0) return;
    SavedBindings saved;
    // Pixels come from the target being drawn into, even if another framebuffer was bound for
    // reading.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(active()));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Rows are spaced by the full width of the texture, so a narrower block leaves the pixels
    // beside it untouched.
    glPixelStorei(GL_PACK_ROW_LENGTH, into.width);
    glReadPixels(x + left, y + top, w, h, GL_RGBA, GL_UNSIGNED_BYTE,
                 &into.rgba[(std::size_t(dy + top) * into.width + std::size_t(dx + left)) * 4]);
}

}  // namespace rf
