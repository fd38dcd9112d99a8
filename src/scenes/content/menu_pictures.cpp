#include "scenes/content/menu_pictures.h"

#include <cmath>

#include "scenes/content/icons.h"
#include "scenes/content/paint.h"

namespace rf::content {

const std::shared_ptr<const Sprite>& coin_sprite() {
    // One coin everywhere: the menu, the level selection and the match show the same picture.
    static const std::shared_ptr<const Sprite> sprite = icon_sprite(Icon::Coin);
    return sprite;
}

const std::shared_ptr<const Sprite>& clock_sprite() {
    static const std::shared_ptr<const Sprite> sprite = [] {
        // Shown up to 84 canvas pixels, so 128 (a window up to half again as large stays
        // sharp), drawn four times finer and averaged down for smooth edges.
        constexpr int kSize = 128, kFine = 4;
        constexpr float k = float(kSize * kFine) / 48.f;   // the design's 48-pixel grid
        Texture fine("clock", kSize * kFine, kSize * kFine);
        fine.fill({0, 0, 0, 0});
        const float c = 24 * k;
        fill_circle(fine, c, c, 23 * k, rgb(0x2e7d32));
        fill_circle(fine, c, c, 19 * k, rgb(0xf5f5f0));
        for (int h = 0; h < 12; ++h) {   // the hour marks
            const float a = float(h) * 0.5235988f;
            fill_circle(fine, c + 16 * k * std::sin(a), c - 16 * k * std::cos(a), 1.1f * k, rgb(0x5b6b5d));
        }
        fill_rect(fine, int(c - 1.5f * k), int(9 * k), int(3 * k), int(c - 9 * k), rgb(0x202020));   // minute hand, to twelve
        fill_rect(fine, int(c), int(c - 1.5f * k), int(12 * k), int(3 * k), rgb(0x202020));        // hour hand, to three
        fill_circle(fine, c, c, 3 * k, rgb(0xc62828));
        auto t = std::make_shared<Texture>(downsample(fine, kFine));
        return std::make_shared<const Sprite>(Sprite{"clock", t});
    }();
    return sprite;
}

}  // namespace rf::content
