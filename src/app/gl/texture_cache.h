#pragma once
// GPU copies of the game's textures, made on first use and kept while the texture lives. The
// game shares textures by pointer and never changes one in place, so the pointer is the key;
// an entry whose texture has been freed is dropped by sweep().
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/engine/texture.h"

namespace rf {

class TextureCache {
public:
    /// How a texture is sampled: 3D surfaces repeat it (a floor's tiles), the UI clamps it
    /// at its edges.
    enum class Use { Surface, Interface };

    struct Entry {
        std::weak_ptr<const Texture> source;
        std::uint32_t id = 0;
        bool has_alpha = false;   // some pixel is not fully opaque
    };

    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The GL texture for `texture` (0 for none), uploading it the first time.
    const Entry* get(const std::shared_ptr<const Texture>& texture, Use use);
    /// Frees the GPU copies of textures that no longer exist.
    void sweep();
    /// How many textures were uploaded so far: GL names are reused, so the same name in two
    /// frames is the same picture only when nothing was uploaded in between.
    std::uint64_t uploads() const { return uploads_; }

private:
    std::map<std::pair<const Texture*, Use>, Entry> entries_;
    std::uint64_t uploads_ = 0;
};

}  // namespace rf
