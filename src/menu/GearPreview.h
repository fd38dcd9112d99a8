#pragma once
// The main menu's picture of the racket and table in use, kept in step with the profile: a
// selection in the shop shows here at once.
#include <memory>
#include <vector>

#include "platform/engine/component.h"

namespace rf {
class Image;
struct Sprite;
}  // namespace rf

class GearPreview : public rf::Component {
public:
    using SpriteRef = std::shared_ptr<const rf::Sprite>;
    rf::Image* Racket = nullptr;
    rf::Image* Table = nullptr;
    std::vector<SpriteRef> RacketSprites;   // by design
    std::vector<SpriteRef> TableSprites;

    void update() override;
};
