/*
 * Paints racket and table surfaces from the rows of the design tables and derives the interface
 * pictures from them. Each row becomes one texture; the sprites enlarge its pixels and the badges
 * cut a copy of it to a circle, so a design looks the same in all three. The lists are
 * function-local statics built on first call, and asking for sprites or badges builds the textures
 * they need first. A list's index is the row's index in its table.
 */
#include "scenes/content/designs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/designs.h"
#include "scenes/content/paint.h"

namespace rf::content {
namespace {

// The patterns below use fixed pixel measures tied to these sizes: the star's radius of 28 fits
// the 32 pixels from a racket's middle to its edge, while a night sky's second star, at (92, 90),
// only lands on a table.
constexpr int kRacketSize = 64;
constexpr int kTableSize = 128;

// A design's pattern over its base colour, as its row in common/designs.h describes it. Each
// racket is told apart by its colour first and its pattern second.
void paint(Texture& t, const designs::Picture& p) {
    const float c = float(t.width) / 2;
    const Color base = rgb(p.base), accent = rgb(p.accent);
    switch (p.pattern) {
        case designs::Pattern::Plain:
            t.fill(base);
            break;
        case designs::Pattern::Grain:   // like rubber
            t.fill(base);
            for (int y = 0; y < t.height; ++y)
                for (int x = 0; x < t.width; ++x)
                    if (noise(x, y, 1) < 0.15f) t.set_pixel(x, y, accent);
            break;
        case designs::Pattern::Rim:
            t.fill(base);
            // The last argument is the inner radius, so this is a ring 4 pixels wide: from 28 to
            // 32 on a racket, where c is 32.
            fill_circle(t, c, c, c, accent, c - 4);
            break;
        case designs::Pattern::Rings:
            t.fill(base);
            fill_circle(t, c, c, 26, accent, 22);
            fill_circle(t, c, c, 12, accent, 8);
            break;
        case designs::Pattern::Stripes:
            t.fill(base);
            diagonal_stripes(t, p.step, p.width, accent);
            break;
        case designs::Pattern::Dots:
            t.fill(base);
            // Centres start half a step in, at 8, 24, 40 and 56 on a racket, so no dot of radius 4
            // is cut by the edge.
            for (int y = 8; y < t.height; y += 16)
                for (int x = 8; x < t.width; x += 16) fill_circle(t, float(x), float(y), 4, accent);
            break;
        case designs::Pattern::Checks:
            checker(t, p.step, base, accent);
            break;
        case designs::Pattern::Star:
            t.fill(base);
            fill_star(t, c, c, 28, accent);
            break;
        case designs::Pattern::Halves:
            // The two halves cover the whole surface without a fill because both texture sizes are
            // even.
            fill_rect(t, 0, 0, t.width / 2, t.height, base);
            fill_rect(t, t.width / 2, 0, t.width / 2, t.height, accent);
            break;
        case designs::Pattern::WoodGrain:
            for (int y = 0; y < t.height; ++y)
                for (int x = 0; x < t.width; ++x) {
                    // The outer sine repeats every 18 pixels or so across x (2 pi / 0.35). The
                    // inner one shifts it by up to 3 radians, about 8.6 pixels, as y changes,
                    // which makes the grain lines wave. The result lies between 0 and 1.
                    const float grain = 0.5f + 0.5f * std::sin(float(x) * 0.35f + std::sin(float(y) * 0.08f) * 3.f);
                    // The weights add up to 1, so the blend stays between the two colours as long
                    // as noise stays within 0 to 1.
                    t.set_pixel(x, y, mix(base, accent, grain * 0.8f + noise(x, y, 4) * 0.2f));
                }
            break;
        case designs::Pattern::NightSky:
            t.fill(base);
            for (int y = 0; y < t.height; ++y)
                for (int x = 0; x < t.width; ++x)
                    if (noise(x, y, 5) < 0.012f) t.set_pixel(x, y, accent);
            fill_star(t, 40, 36, 9, rgb(0xffeb3b));
            fill_star(t, 92, 90, 7, rgb(0xffeb3b));
            break;
    }
}

// The index must be a row of that kind's table; it is not checked here. The name built from it
// passes on to the sprite and, with a suffix, to the badge.
Texture design_texture(designs::Kind kind, int index) {
    const auto& design = designs::of(kind)[std::size_t(index)];
    const bool table = kind == designs::Kind::Table;
    const int size = table ? kTableSize : kRacketSize;
    Texture t(std::string(designs::noun(kind)) + "_" + std::to_string(index) + "_" + std::string(design.look), size,
              size);
    paint(t, design.picture);
    if (!table) return t;
    // The tables share the white edge and centre line of a real table; the colour and the
    // surface pattern tell them apart.
    const Color line = rgb(0xffffff);
    // The lines go on after the pattern, which would otherwise cover them.
    fill_rect(t, 0, 0, kTableSize, 3, line);
    fill_rect(t, 0, kTableSize - 3, kTableSize, 3, line);
    fill_rect(t, 0, 0, 3, kTableSize, line);
    fill_rect(t, kTableSize - 3, 0, 3, kTableSize, line);
    // Columns 63 and 64, the middle two of 128, so the line sits exactly in the centre.
    fill_rect(t, kTableSize / 2 - 1, 0, 2, kTableSize, line);   // the centre line, along the length
    return t;
}

std::vector<std::shared_ptr<const Texture>> textures_of(designs::Kind kind) {
    std::vector<std::shared_ptr<const Texture>> out;
    // Row order has to be kept, since callers pick a texture by its design number.
    for (int i = 0; i < int(designs::of(kind).size()); ++i)
        out.push_back(std::make_shared<const Texture>(design_texture(kind, i)));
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
        // The radius stops half a pixel short of the edge to leave room for the outer half of the
        // smoothed rim.
        const float cx = float(picture->width) / 2, cy = float(picture->height) / 2, r = std::min(cx, cy) - 0.5f;
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x) {
                // Integer division repeats each source pixel as a 2 x 2 block: x = 6 and x = 7
                // both read column 3.
                Color c = texture->pixel(x / kScale, y / kScale);
                if (round) {
                    const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
                    // On a 128-pixel picture r is 63.5, so alpha is untouched up to distance 63,
                    // halved at 63.5 and zero from 64 outwards.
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
        // Works on a copy, because the source texture is shared with the other users of the
        // design.
        auto badge = std::make_shared<Texture>(*texture);
        badge->name += "_badge";
        clear_outside_circle(*badge);
        const float cx = float(badge->width) / 2, cy = float(badge->height) / 2, r = std::min(cx, cy);
        for (int y = 0; y < badge->height; ++y)
            for (int x = 0; x < badge->width; ++x) {
                const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy, d = std::sqrt(dx * dx + dy * dy);
                // The rim takes the outer 16 percent of the radius: on a racket's 64 pixels r is
                // 32, so distances above 26.88 and up to 32 turn white.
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
    static const auto textures = textures_of(designs::Kind::Racket);
    return textures;
}

const std::vector<std::shared_ptr<const Texture>>& table_design_textures() {
    static const auto textures = textures_of(designs::Kind::Table);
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
