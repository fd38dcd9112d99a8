/*
 * Draws a numbered set of small flags once and hands out the shared sprites. For each number the
 * painter lays plain shapes over one another and reports a phrase for the look, which then
 * completes the name that texture and sprite share. Later shapes cover earlier ones, so the order
 * of the fills is part of each design.
 */
#include "scenes/content/flags.h"

#include <string>

#include "scenes/content/paint.h"

namespace rf::content {
namespace {

// The fixed positions in the flags below are measured for this size and do not scale with it.
constexpr int kW = 48, kH = 32;

// 48 divides evenly, so the bands are 16 pixels wide and start at 0, 16 and 32.
void vertical_bands(Texture& t, Color a, Color b, Color c) {
    fill_rect(t, 0, 0, kW / 3, kH, a);
    fill_rect(t, kW / 3, 0, kW / 3, kH, b);
    fill_rect(t, 2 * kW / 3, 0, kW - 2 * kW / 3, kH, c);
}
void horizontal_bands(Texture& t, Color a, Color b, Color c) {
    fill_rect(t, 0, 0, kW, kH / 3, a);
    fill_rect(t, 0, kH / 3, kW, kH / 3, b);
    fill_rect(t, 0, 2 * kH / 3, kW, kH - 2 * kH / 3, c);
}

Texture flag(int n, std::string& look) {
    Texture t("flag_" + std::to_string(n), kW, kH);
    // A new flag needs a case of its own: a number without one gets the striped flag of the
    // default.
    switch (n) {
        case 0:
            vertical_bands(t, rgb(0x0d47a1), rgb(0xffffff), rgb(0xd32f2f));
            look = "blue_white_red_bands";
            break;
        case 1:
            horizontal_bands(t, rgb(0x212121), rgb(0xd32f2f), rgb(0xffc107));
            look = "black_red_gold_bars";
            break;
        case 2:
            t.fill(rgb(0xffffff));
            fill_circle(t, kW / 2.f, kH / 2.f, 9, rgb(0xc62828));
            look = "white_red_disc";
            break;
        case 3:   // an off-centre cross
            t.fill(rgb(0x1976d2));
            // The upright covers columns 14 to 19, left of the middle at 24; the bar covers rows
            // 13 to 18, with 13 rows free above and below.
            fill_rect(t, 14, 0, 6, kH, rgb(0xffeb3b));
            fill_rect(t, 0, 13, kW, 6, rgb(0xffeb3b));
            look = "blue_yellow_cross";
            break;
        case 4:
            horizontal_bands(t, rgb(0xff9800), rgb(0xffffff), rgb(0x2e7d32));
            // The inner radius of 2.5 leaves a ring 1.5 pixels wide with the white bar showing
            // through it.
            fill_circle(t, kW / 2.f, kH / 2.f, 4, rgb(0x1a237e), 2.5f);
            look = "orange_white_green_wheel";
            break;
        case 5:   // a white cross off the centre, on red
            t.fill(rgb(0xc8102e));
            fill_rect(t, 14, 0, 6, kH, rgb(0xffffff));
            fill_rect(t, 0, 13, kW, 6, rgb(0xffffff));
            look = "red_white_cross";
            break;
        case 6:
            horizontal_bands(t, rgb(0xce2939), rgb(0xffffff), rgb(0x477050));
            look = "red_white_green_bars";
            break;
        case 7:
            horizontal_bands(t, rgb(0xce1126), rgb(0xfcd116), rgb(0x006b3f));
            fill_star(t, kW / 2.f, kH / 2.f + 1, 6, rgb(0x111111));
            look = "red_gold_green_star";
            break;
        case 8:   // a blue cross edged in white, on red
            t.fill(rgb(0xba0c2f));
            fill_rect(t, 12, 0, 10, kH, rgb(0xffffff));
            fill_rect(t, 0, 11, kW, 10, rgb(0xffffff));
            // The blue cross starts 2 pixels inside the white one and is 4 narrower, which leaves
            // a white edge of 2 on both sides.
            fill_rect(t, 14, 0, 6, kH, rgb(0x00205b));
            fill_rect(t, 0, 13, kW, 6, rgb(0x00205b));
            look = "red_blue_white_cross";
            break;
        default:   // nine stripes under a crossed canton
            // Starts round down to 0, 3, 7, 10 and so on to 28. A height of 4 closes the gaps, the
            // next stripe covers any overlap, and the last ends at 32.
            for (int i = 0; i < 9; ++i) fill_rect(t, 0, i * kH / 9, kW, kH / 9 + 1, i % 2 ? rgb(0xffffff) : rgb(0x0d5eaf));
            fill_rect(t, 0, 0, 18, 18, rgb(0x0d5eaf));
            fill_rect(t, 7, 0, 4, 18, rgb(0xffffff));
            fill_rect(t, 0, 7, 18, 4, rgb(0xffffff));
            look = "blue_white_stripes_cross";
            break;
    }
    return t;
}

std::vector<std::shared_ptr<const Sprite>> make_flags() {
    std::vector<std::shared_ptr<const Sprite>> out;
    for (int n = 0; n < kFlagCount; ++n) {
        std::string look;
        auto texture = std::make_shared<Texture>(flag(n, look));
        // The look is known only after painting, and the name must be complete before the sprite
        // takes it: number 2 becomes flag_2_white_red_disc.
        texture->name += "_" + look;
        out.push_back(std::make_shared<const Sprite>(Sprite{texture->name, texture}));
    }
    return out;
}

}  // namespace

const std::vector<std::shared_ptr<const Sprite>>& flag_sprites() {
    static const auto flags = make_flags();
    return flags;
}

}  // namespace rf::content
