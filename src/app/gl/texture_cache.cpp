#include "app/gl/texture_cache.h"

#include <algorithm>
#include <vector>

#include "app/gl/gl_api.h"

namespace rf {
namespace {

/// Each level half the one above (at least 1 texel), every texel the mean of the 2 x 2 above it.
std::vector<Texture> mip_chain(const Texture& top) {
    std::vector<Texture> levels;
    const Texture* above = &top;
    while (above->width > 1 || above->height > 1) {
        Texture next(top.name, std::max(1, above->width / 2), std::max(1, above->height / 2));
        for (int y = 0; y < next.height; ++y)
            for (int x = 0; x < next.width; ++x) {
                const int x0 = std::min(2 * x, above->width - 1), x1 = std::min(2 * x + 1, above->width - 1);
                const int y0 = std::min(2 * y, above->height - 1), y1 = std::min(2 * y + 1, above->height - 1);
                auto at = [&](int px, int py, int c) { return int(above->rgba[(std::size_t(py) * above->width + px) * 4 + c]); };
                for (int c = 0; c < 4; ++c)
                    next.rgba[(std::size_t(y) * next.width + x) * 4 + c] =
                        std::uint8_t((at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
            }
        levels.push_back(std::move(next));
        above = &levels.back();
    }
    return levels;
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
}

const TextureCache::Entry* TextureCache::get(const std::shared_ptr<const Texture>& texture, Use use) {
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
    ++uploads_;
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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->rgba.data());
    // The smaller levels come from our own filter: a software driver makes them by drawing,
    // which first builds a drawing program for it, and that cost the first frame of a match.
    int level = 1;
    for (const Texture& smaller : mip_chain(*texture))
        glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, smaller.width, smaller.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     smaller.rgba.data());
    // One mip level per read: trilinear filtering costs a software renderer twice as much.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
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
