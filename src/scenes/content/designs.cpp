#include "scenes/content/designs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "scenes/content/paint.h"

namespace rf::content {
namespace {

constexpr int kRacketSize = 64;
constexpr int kTableSize = 128;

// Each racket is told apart by its colour first and its pattern second.
Texture racket_texture(int design) {
    Texture t("racket_" + std::to_string(design), kRacketSize, kRacketSize);
    const float c = kRacketSize / 2.f;
    switch (design) {
        case 0:   // classic red rubber with a fine grain
            t.fill(rgb(0xc8102e));
            for (int y = 0; y < t.height; ++y)
                for (int x = 0; x < t.width; ++x)
                    if (noise(x, y, 1) < 0.15f) t.set_pixel(x, y, rgb(0xa00d25));
            t.name += "_classic_red";
            break;
        case 1:   // black rubber with a silver rim
            t.fill(rgb(0x141414));
            fill_circle(t, c, c, c, rgb(0xb0b0b8), c - 4);
            t.name += "_black_silver";
            break;
        case 2:   // blue with white rings
            t.fill(rgb(0x1f4fd8));
            fill_circle(t, c, c, 26, rgb(0xffffff), 22);
            fill_circle(t, c, c, 12, rgb(0xffffff), 8);
            t.name += "_blue_rings";
            break;
        case 3:   // green with yellow diagonal stripes
            t.fill(rgb(0x1a9e3a));
            diagonal_stripes(t, 16, 6, rgb(0xffe23a));
            t.name += "_green_stripes";
            break;
        case 4:   // orange with white dots
            t.fill(rgb(0xff7a00));
            for (int y = 8; y < kRacketSize; y += 16)
                for (int x = 8; x < kRacketSize; x += 16) fill_circle(t, float(x), float(y), 4, rgb(0xffffff));
            t.name += "_orange_dots";
            break;
        case 5:   // purple and pink checks
            checker(t, 8, rgb(0x6a1b9a), rgb(0xf06292));
            t.name += "_purple_checks";
            break;
        case 6:   // yellow with a black star
            t.fill(rgb(0xffd600));
            fill_star(t, c, c, 28, rgb(0x101010));
            t.name += "_yellow_star";
            break;
        default:   // cyan and magenta halves
            fill_rect(t, 0, 0, kRacketSize / 2, kRacketSize, rgb(0x00bcd4));
            fill_rect(t, kRacketSize / 2, 0, kRacketSize / 2, kRacketSize, rgb(0xe91e63));
            t.name += "_split_cyan_magenta";
            break;
    }
    return t;
}

// The tables share the white edge and centre line of a real table; the colour and the surface
// pattern tell them apart.
Texture table_texture(int design) {
    Texture t("table_" + std::to_string(design), kTableSize, kTableSize);
    switch (design) {
        case 0:
            t.fill(rgb(0x1565c0));
            t.name += "_tournament_blue";
            break;
        case 1:
            t.fill(rgb(0x2e7d32));
            t.name += "_park_green";
            break;
        case 2:   // carbon weave
            checker(t, 4, rgb(0x1c1c1c), rgb(0x2c2c2c));
            t.name += "_carbon_black";
            break;
        case 3:   // red with darker diagonal bands
            t.fill(rgb(0xc62828));
            diagonal_stripes(t, 24, 8, rgb(0x8e1b1b));
            t.name += "_sunset_red";
            break;
        case 4:   // wood grain
            for (int y = 0; y < t.height; ++y)
                for (int x = 0; x < t.width; ++x) {
                    const float grain = 0.5f + 0.5f * std::sin(float(x) * 0.35f + std::sin(float(y) * 0.08f) * 3.f);
                    t.set_pixel(x, y, mix(rgb(0x8d5a2b), rgb(0xc08a4d), grain * 0.8f + noise(x, y, 4) * 0.2f));
                }
            t.name += "_oak_wood";
            break;
        default:   // night sky with stars
            t.fill(rgb(0x2a0845));
            for (int y = 0; y < t.height; ++y)
                for (int x = 0; x < t.width; ++x)
                    if (noise(x, y, 5) < 0.012f) t.set_pixel(x, y, rgb(0xfff8e1));
            fill_star(t, 40, 36, 9, rgb(0xffeb3b));
            fill_star(t, 92, 90, 7, rgb(0xffeb3b));
            t.name += "_galaxy_purple";
            break;
    }
    const Color line = rgb(0xffffff);
    fill_rect(t, 0, 0, kTableSize, 3, line);
    fill_rect(t, 0, kTableSize - 3, kTableSize, 3, line);
    fill_rect(t, 0, 0, 3, kTableSize, line);
    fill_rect(t, kTableSize - 3, 0, 3, kTableSize, line);
    fill_rect(t, kTableSize / 2 - 1, 0, 2, kTableSize, line);   // the centre line, along the length
    return t;
}

template <class Make>
std::vector<std::shared_ptr<const Texture>> make_all(int count, Make make) {
    std::vector<std::shared_ptr<const Texture>> out;
    for (int i = 0; i < count; ++i) out.push_back(std::make_shared<const Texture>(make(i)));
    return out;
}

/// The menu's picture of a design: the surface at twice its size (the menu shows a racket up
/// to 120 canvas pixels across), a racket cut to a disc whose rim is smoothed over a pixel.
std::vector<std::shared_ptr<const Sprite>> sprites_of(const std::vector<std::shared_ptr<const Texture>>& textures,
                                                      bool round) {
    constexpr int kScale = 2;
    std::vector<std::shared_ptr<const Sprite>> out;
    for (auto& texture : textures) {
        auto picture = std::make_shared<Texture>(texture->name, texture->width * kScale, texture->height * kScale);
        const float cx = float(picture->width) / 2, cy = float(picture->height) / 2, r = std::min(cx, cy) - 0.5f;
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x) {
                Color c = texture->pixel(x / kScale, y / kScale);
                if (round) {
                    const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
                    c.a *= std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.f, 1.f);
                }
                picture->set_pixel(x, y, c);
            }
        out.push_back(std::make_shared<const Sprite>(Sprite{texture->name, std::move(picture)}));
    }
    return out;
}

/// The design in a circle with a white rim, so a logo on a surface of the same design still
/// stands out from it.
std::vector<std::shared_ptr<const Texture>> badges_of(const std::vector<std::shared_ptr<const Texture>>& textures) {
    std::vector<std::shared_ptr<const Texture>> out;
    for (auto& texture : textures) {
        auto badge = std::make_shared<Texture>(*texture);
        badge->name += "_badge";
        clear_outside_circle(*badge);
        const float cx = float(badge->width) / 2, cy = float(badge->height) / 2, r = std::min(cx, cy);
        for (int y = 0; y < badge->height; ++y)
            for (int x = 0; x < badge->width; ++x) {
                const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy, d = std::sqrt(dx * dx + dy * dy);
                if (d <= r && d > r * 0.84f) badge->set_pixel(x, y, rgb(0xffffff));
            }
        out.push_back(std::move(badge));
    }
    return out;
}

}  // namespace

const std::vector<std::shared_ptr<const Texture>>& racket_design_badges() {
    static const auto badges = badges_of(racket_design_textures());
    return badges;
}

const std::vector<std::shared_ptr<const Texture>>& table_design_badges() {
    static const auto badges = badges_of(table_design_textures());
    return badges;
}

const std::vector<std::shared_ptr<const Texture>>& racket_design_textures() {
    static const auto textures = make_all(kRacketDesigns, racket_texture);
    return textures;
}

const std::vector<std::shared_ptr<const Texture>>& table_design_textures() {
    static const auto textures = make_all(kTableDesigns, table_texture);
    return textures;
}

const std::vector<std::shared_ptr<const Sprite>>& racket_design_sprites() {
    static const auto sprites = sprites_of(racket_design_textures(), true);
    return sprites;
}

const std::vector<std::shared_ptr<const Sprite>>& table_design_sprites() {
    static const auto sprites = sprites_of(table_design_textures(), false);
    return sprites;
}

}  // namespace rf::content
