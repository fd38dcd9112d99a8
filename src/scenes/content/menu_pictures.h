#pragma once
// The menu's small pictures: the coin shown beside every price and balance, and the clock of the
// item store's extra seconds. 48 x 48 each, made on first use, then shared.
#include <memory>

#include "platform/engine/texture.h"

namespace rf::content {

const std::shared_ptr<const Sprite>& coin_sprite();
const std::shared_ptr<const Sprite>& clock_sprite();

}  // namespace rf::content
