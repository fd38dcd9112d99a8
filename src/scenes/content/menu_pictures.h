#pragma once
// The menu's small pictures: the coin shown beside every price and balance (the interface's
// coin icon), and the clock of the item store's extra seconds, drawn at the size it is shown.
// Made on first use, then shared.
#include <memory>

#include "platform/engine/texture.h"

namespace rf::content {

const std::shared_ptr<const Sprite>& coin_sprite();
const std::shared_ptr<const Sprite>& clock_sprite();

}  // namespace rf::content
