#include "menu/GearPreview.h"

#include "platform/engine/ui.h"
#include "profile/Preferences.h"

namespace {
/// The picture of `design`, or none for a design the list does not have.
GearPreview::SpriteRef picture(const std::vector<GearPreview::SpriteRef>& sprites, int design) {
    return design >= 0 && design < int(sprites.size()) ? sprites[std::size_t(design)] : nullptr;
}
}  // namespace

void GearPreview::update() {
    const auto& profile = Preferences::Instance();
    if (Racket) Racket->sprite = picture(RacketSprites, profile.SelectRacket());
    if (Table) Table->sprite = picture(TableSprites, profile.SelectTable());
}
