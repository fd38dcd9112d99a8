#pragma once
// The chat pictures of the match: faces the player sends and the opponent reacts with. Entries
// 0 and 1 are glad (the opponent after it scores), 3 and 4 sour (the opponent after the player
// scores), 2 and 5 only the player sends. 64 x 64, made on first use, then shared.
#include <memory>
#include <vector>

#include "platform/engine/texture.h"

namespace rf::content {

inline constexpr int kChatPictureCount = 6;

/// Named "chat_<look>": happy, laughing, heart, sad, angry, surprised.
const std::vector<std::shared_ptr<const Sprite>>& chat_picture_sprites();

}  // namespace rf::content
