#pragma once
// The interface's icons, drawn by code: white (the coin gold) on transparent, 64 x 64, made on
// first use and then shared; call from the main thread.
#include <memory>

#include "platform/engine/texture.h"

namespace rf::content {

enum class Icon { Coin, Lock, Pause, Help, Chat };

/// The sprite of `icon`, named "icon_<name>".
std::shared_ptr<const Sprite> icon_sprite(Icon icon);

}  // namespace rf::content
