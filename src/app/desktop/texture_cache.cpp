/*
 * Uploads a texture to GL when it is first asked for and returns the same entry afterwards, keyed
 * by the texture's address and its use. Entries watch their source without keeping it alive; get()
 * and sweep() delete those whose source is gone. The GL context must be current throughout,
 * including destruction.
 */
#include "app/desktop/texture_cache.h"

#include <algorithm>

#include "app/desktop/gl_api.h"

namespace rf {
TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
}

const TextureCache::Entry* TextureCache::get(const std::shared_ptr<const Texture>& texture, Use use) {
    // Too few bytes would make the upload read past the buffer: 2 x 2 pixels need 16.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->rgba.size() < std::size_t(texture->width) * texture->height * 4)
        return nullptr;
    const auto key = std::pair{texture.get(), use};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (!it->second.source.expired()) return &it->second;
        // The old texture died and a new one took its address.
        glDeleteTextures(1, &it->second.id);
        entries_.erase(it);
    }
    Entry entry;
    entry.source = texture;
    entry.has_alpha = false;
    for (std::size_t i = 3; i < texture->rgba.size(); i += 4)
        if (texture->rgba[i] != 255) {
            entry.has_alpha = true;
            break;
        }
    glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // Unpack settings are global GL state, and these rows are tightly packed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // One mip level per read: trilinear filtering costs a software renderer twice as much.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Surfaces tile; interface images clamp, so filtering does not pull in the opposite edge.
    const GLint wrap = use == Use::Surface ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return &entries_.emplace(key, entry).first->second;
}

void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rf
