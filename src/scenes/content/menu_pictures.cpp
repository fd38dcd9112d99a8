/*
 * Paints the coin and the clock, each inside a lambda that initialises a static, so the painting
 * runs once and later calls return the same sprite. Shapes are laid from the back to the front.
 */
#include "scenes/content/menu_pictures.h"

#include "scenes/content/paint.h"

namespace rf::content {

const std::shared_ptr<const Sprite>& coin_sprite() {
    static const std::shared_ptr<const Sprite> sprite = [] {
        constexpr int kSize = 48;
        constexpr float c = kSize / 2.f;
        auto t = std::make_shared<Texture>("coin", kSize, kSize);
        t->fill({0, 0, 0, 0});
        fill_circle(*t, c, c, c - 1, rgb(0xb8860b));
        fill_circle(*t, c, c, c - 4, rgb(0xffc928));
        // A thin ring from radius 14 to 16; the star of radius 11 fits inside it even though it
        // sits one pixel lower.
        fill_circle(*t, c, c, c - 8, rgb(0xe0a800), c - 10);
        fill_star(*t, c, c + 1, 11, rgb(0xfff3b0));
        return std::make_shared<const Sprite>(Sprite{"coin", t});
    }();
    return sprite;
}

const std::shared_ptr<const Sprite>& clock_sprite() {
    static const std::shared_ptr<const Sprite> sprite = [] {
        constexpr int kSize = 48;
        constexpr float c = kSize / 2.f;
        auto t = std::make_shared<Texture>("clock", kSize, kSize);
        t->fill({0, 0, 0, 0});
        fill_circle(*t, c, c, c - 1, rgb(0x2e7d32));
        fill_circle(*t, c, c, c - 5, rgb(0xf5f5f0));
        fill_rect(*t, 23, 9, 3, 16, rgb(0x202020));    // minute hand, to twelve
        fill_rect(*t, 24, 23, 12, 3, rgb(0x202020));   // hour hand, to three
        // Drawn last so that the hub covers the spot where the hands meet.
        fill_circle(*t, c, c, 3, rgb(0xc62828));
        return std::make_shared<const Sprite>(Sprite{"clock", t});
    }();
    return sprite;
}

}  // namespace rf::content
