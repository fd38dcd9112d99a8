/*
 * Draws the interface icons from simple shapes and caches one sprite per icon. icon_sprite looks
 * in its map, runs the matching painter only when the entry is still empty, and wraps the texture
 * in a sprite of the same name. The painters depend on their drawing order, because later shapes
 * cover or erase earlier ones.
 */
#include "scenes/content/icons.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "scenes/content/paint.h"

namespace rf::content {
namespace {

constexpr int kSize = 64;
const Color kWhite = rgb(0xffffff);

/// A rectangle with rounded corners of radius r, edges softened over a pixel.
void fill_round_rect(Texture& t, float x0, float y0, float x1, float y1, float r, Color c) {
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // How far the pixel centre lies beyond the inner rectangle on which the corner circles
            // are centred; 0 for both inside it.
            const float qx = std::max({x0 + r - px, px - (x1 - r), 0.f}), qy = std::max({y0 + r - py, py - (y1 - r), 0.f});
            const float outside = std::sqrt(qx * qx + qy * qy) - r;
            // Full cover from half a pixel inside the edge, none from half a pixel outside. An
            // edge at x = 12 thus stays sharp: the centre 12.5 gets 1 and 11.5 gets 0, so
            // whole-number sides are crisp and only the corners soften.
            const float cover = std::clamp(0.5f - outside, 0.f, 1.f);
            if (cover <= 0) continue;
            Color under = t.pixel(x, y);
            Color out = mix(under, c, cover);
            // The larger alpha wins, so a soft edge never makes an already opaque pixel more
            // transparent.
            out.a = std::max(under.a, c.a * cover);
            t.set_pixel(x, y, out);
        }
}

Texture coin() {
    Texture t("icon_coin", kSize, kSize);
    fill_circle(t, 32, 32, 29, rgb(0xc98a12));
    fill_circle(t, 32, 32, 25, rgb(0xffc93a));
    fill_circle(t, 32, 32, 19, rgb(0xe8a823), 16);   // the stamped ring
    fill_rect(t, 29, 22, 6, 20, rgb(0xc98a12));       // the mark
    fill_circle(t, 22, 20, 5, rgb(0xfff1c2, 0.9f));   // shine
    return t;
}

Texture lock() {
    Texture t("icon_lock", kSize, kSize);
    fill_circle(t, 32, 26, 15, kWhite, 9);        // the shackle
    // Has to come before the body, or it would erase that as well. The height runs past the
    // texture and is clipped.
    fill_rect(t, 0, 26, kSize, 40, {0, 0, 0, 0}); // its lower half goes into the body
    // The legs continue the ring's walls downwards and end behind the body, which starts at row
    // 30.
    fill_rect(t, 17, 24, 6, 8, kWhite);
    fill_rect(t, 41, 24, 6, 8, kWhite);
    fill_round_rect(t, 12, 30, 52, 58, 6, kWhite);
    fill_circle(t, 32, 42, 4, rgb(0x18223a));     // the keyhole
    fill_rect(t, 30, 42, 4, 8, rgb(0x18223a));
    return t;
}

Texture pause() {
    Texture t("icon_pause", kSize, kSize);
    fill_round_rect(t, 16, 12, 27, 52, 3, kWhite);
    fill_round_rect(t, 37, 12, 48, 52, 3, kWhite);
    return t;
}

Texture help() {
    Texture t("icon_help", kSize, kSize);
    fill_circle(t, 32, 32, 28, kWhite, 23);        // the ring
    fill_circle(t, 32, 25, 10, kWhite, 5);         // the hook of the question mark
    // Must precede the stem, which reaches into the erased area at columns 29 to 31.
    fill_rect(t, 20, 25, 12, 12, {0, 0, 0, 0});    // open on its lower left
    fill_rect(t, 29, 32, 6, 9, kWhite);
    fill_circle(t, 32, 47, 3.5f, kWhite);          // the dot
    return t;
}

Texture chat() {
    Texture t("icon_chat", kSize, kSize);
    fill_round_rect(t, 8, 12, 56, 44, 10, kWhite);
    // Each row is one pixel shorter than the last, from 12 at row 44 to 1 at row 55, with a
    // straight left side.
    for (int y = 44; y < 56; ++y)                 // the tail
        for (int x = 18; x < 18 + (56 - y); ++x) t.set_pixel(x, y, kWhite);
    for (int i = 0; i < 3; ++i) fill_circle(t, 21 + 11 * float(i), 28, 3.5f, rgb(0x18223a));
    return t;
}

}  // namespace

std::shared_ptr<const Sprite> icon_sprite(Icon icon) {
    static std::map<Icon, std::shared_ptr<const Sprite>> made;
    // A first request inserts a null pointer here, which the check below then fills through the
    // reference.
    auto& sprite = made[icon];
    if (!sprite) {
        Texture t;
        // A new Icon needs its own case; without one the default-constructed texture would be
        // cached.
        switch (icon) {
            case Icon::Coin: t = coin(); break;
            case Icon::Lock: t = lock(); break;
            case Icon::Pause: t = pause(); break;
            case Icon::Help: t = help(); break;
            case Icon::Chat: t = chat(); break;
        }
        auto texture = std::make_shared<const Texture>(std::move(t));
        // The name is read from `texture`, since `t` has been moved from.
        sprite = std::make_shared<const Sprite>(Sprite{texture->name, texture});
    }
    return sprite;
}

}  // namespace rf::content
