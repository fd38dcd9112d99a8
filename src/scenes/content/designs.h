#pragma once
// The racket and table designs of the shop and the match: one texture per design for the
// materials (the racket's rubber, the table top) and one sprite per design for the interface
// (shop cards, the match's logos). Made on first use, then shared; call from the main thread.
#include <memory>
#include <vector>

#include "common/designs.h"
#include "platform/engine/texture.h"

namespace rf::content {

// The pictures of the rows of common/designs.h, by index.
inline constexpr int kRacketDesigns = int(designs::rackets.size());
inline constexpr int kTableDesigns = int(designs::tables.size());

/// Rubber textures, 64 x 64, indexed by the profile's racket design (0-7).
const std::vector<std::shared_ptr<const Texture>>& racket_design_textures();
/// Table-top textures, 128 x 128 with the white edge and centre lines, by table design (0-5).
const std::vector<std::shared_ptr<const Texture>>& table_design_textures();
/// Round racket pictures for the interface, by design; named "racket_<n>_<look>".
const std::vector<std::shared_ptr<const Sprite>>& racket_design_sprites();
/// Table pictures for the interface, by design; named "table_<n>_<look>".
const std::vector<std::shared_ptr<const Sprite>>& table_design_sprites();
/// Round badges with a white rim, the logos worn on a racket and laid on the table, by design.
const std::vector<std::shared_ptr<const Texture>>& racket_design_badges();
const std::vector<std::shared_ptr<const Texture>>& table_design_badges();

}  // namespace rf::content
