#pragma once
// Flag pictures for the match's two flags and the menu's player and opponent: ten flags in a
// simple 48 x 32 form, each the flag of one country of the opponents' pool (flag 0, the
// player's, included), so a country is never shown under another's flag. Made on first use.
#include <memory>
#include <vector>

#include "platform/engine/texture.h"

namespace rf::content {

inline constexpr int kFlagCount = 10;

/// The flags, named "flag_<n>_<look>"; the match draws from the first nine.
const std::vector<std::shared_ptr<const Sprite>>& flag_sprites();

}  // namespace rf::content
