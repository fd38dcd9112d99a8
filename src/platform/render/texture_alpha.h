#pragma once
// Whether a texture has a pixel that is not fully opaque, remembered by texture (a texture's
// pixels never change once it is shared): what shows through it decides how it is drawn.
#include <map>
#include <memory>
#include <utility>

#include "platform/engine/texture.h"

namespace rf::render {

/// Whether the texture has its width x height pixels: a broken one is not drawn at all.
bool drawable(const Texture* texture);

class TextureAlpha {
public:
    /// False for no texture and for a broken one.
    bool has_alpha(const std::shared_ptr<const Texture>& texture);

private:
    std::map<const Texture*, std::pair<std::weak_ptr<const Texture>, bool>> known_;
};

}  // namespace rf::render
