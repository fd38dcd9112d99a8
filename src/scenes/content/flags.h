#pragma once
// Flag pictures for the match's two flags and the menu's player and opponent: ten invented
// flags, 48 x 32, each a different layout and colour set. Made on first use, then shared.
#include <memory>
#include <vector>

#include "platform/engine/texture.h"

namespace rf::content {

inline constexpr int kFlagCount = 10;

/// The flags, named "flag_<n>_<look>"; the match draws from the first nine.
const std::vector<std::shared_ptr<const Sprite>>& flag_sprites();

}  // namespace rf::content
