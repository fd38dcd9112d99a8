#include "platform/render/texture_alpha.h"

namespace rf::render {

bool drawable(const Texture* texture) {
    return texture && texture->width > 0 && texture->height > 0 &&
           texture->rgba.size() >= std::size_t(texture->width) * texture->height * 4;
}

bool TextureAlpha::has_alpha(const std::shared_ptr<const Texture>& texture) {
    if (!drawable(texture.get())) return false;
    auto it = known_.find(texture.get());
    if (it != known_.end() && !it->second.first.expired()) return it->second.second;
    bool any = false;
    for (std::size_t i = 3; i < texture->rgba.size() && !any; i += 4) any = texture->rgba[i] < 255;
    known_[texture.get()] = {texture, any};
    // Forget the textures that are gone now and then, so the map stays as small as the scene.
    if (known_.size() > 256) std::erase_if(known_, [](const auto& entry) { return entry.second.first.expired(); });
    return any;
}

}  // namespace rf::render
