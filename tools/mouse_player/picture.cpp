#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace mouse_player {
namespace {

int red(std::uint32_t c) { return int((c >> 16) & 0xff); }
int green(std::uint32_t c) { return int((c >> 8) & 0xff); }
int blue(std::uint32_t c) { return int(c & 0xff); }

bool near(std::uint32_t c, int r, int g, int b, int tolerance) {
    return std::abs(red(c) - r) <= tolerance && std::abs(green(c) - g) <= tolerance &&
           std::abs(blue(c) - b) <= tolerance;
}

bool is_button_shape(const Blob& b) {
    return b.box_width() >= 60 && b.box_height() >= 30 &&
           b.count * 10 >= b.box_width() * b.box_height() * 6;
}

}  // namespace

float Blob::radius() const { return 0.5f * float(std::max(box_width(), box_height())); }

float ball_radius(const Blob& b) {
    // A box far from square is a ball partly covered: its longer side is still the ball's width.
    const int longer = std::max(b.box_width(), b.box_height()), shorter = std::min(b.box_width(), b.box_height());
    if (longer * 10 > shorter * 13) return b.radius();
    return std::sqrt(float(b.count) / 3.14159265f);
}

int play_area_top(const Frame& frame) { return frame.height * 14 / 100 + 8; }

bool is_ball_colour(std::uint32_t c) {
    const int r = red(c), g = green(c), b = blue(c);
    return r >= 100 && g * 100 >= r * 40 && g * 100 <= r * 74 && b * 100 <= g * 72 && r - b >= 90;
}

bool is_racket_colour(std::uint32_t c) {
    const int r = red(c), g = green(c), b = blue(c);
    // Opaque it has far less green than red; seen through over the table it turns bluish. The
    // floor's red-brown has more green than either.
    const bool opaque = g * 100 <= r * 42;
    const bool over_table = g * 2 <= r && b * 100 >= r * 60;
    return r >= 55 && r <= 160 && b * 100 <= r * 85 && r - g >= 35 && (opaque || over_table);
}

bool is_button_colour(std::uint32_t c) { return near(c, 47, 123, 234, 16); }
bool is_quiet_button_colour(std::uint32_t c) { return near(c, 59, 69, 96, 8); }

std::optional<Blob> find_ball(const Frame& frame) {
    const auto blobs = find_blobs(frame, play_area_top(frame), frame.height, 8, is_ball_colour);
    std::optional<Blob> best;
    float best_score = 0;
    for (const Blob& b : blobs) {
        const int w = b.box_width(), h = b.box_height();
        // Round: about as wide as high (the net may cover its lower part), and filling most of
        // its box as a disc does (pi / 4 of it).
        if (w > 50 || h > 50 || w * 3 < h || h * 3 < w) continue;   // not a chat picture
        const float fill = float(b.count) / float(w * h);
        if (fill < 0.45f) continue;
        const float score = float(b.count) * fill;
        if (!best || score > best_score) {
            best = b;
            best_score = score;
        }
    }
    return best;
}

std::optional<Blob> find_racket(const Frame& frame) {
    // The racket's face is patterned and crossed by the table's lines seen through it, so its
    // pixels are looked at in cells of 4 x 4: a cell with a quarter of them dark red is racket.
    constexpr int kCell = 4;
    Frame cells;
    cells.width = frame.width / kCell;
    cells.height = frame.height / kCell;
    cells.pixels.assign(std::size_t(cells.width) * std::size_t(cells.height), 0);
    const int top_cell = play_area_top(frame) / kCell + 1;
    for (int cy = top_cell; cy < cells.height; ++cy)
        for (int cx = 0; cx < cells.width; ++cx) {
            int n = 0;
            for (int y = cy * kCell; y < (cy + 1) * kCell; ++y)
                for (int x = cx * kCell; x < (cx + 1) * kCell; ++x) n += is_racket_colour(frame.at(x, y));
            cells.pixels[std::size_t(cy) * std::size_t(cells.width) + std::size_t(cx)] = n * 4 >= kCell * kCell;
        }
    const auto blobs = find_blobs(cells, top_cell, cells.height, 12, [](std::uint32_t v) { return v != 0; });
    // The racket is the nearest thing to the eye, so it reaches low in the picture: a red
    // chat face up beside the far wall may be as big as a racket at the net, never as low.
    auto weight = [&](const Blob& b) { return double(b.count) * double(b.bottom + 1) / double(cells.height); };
    std::optional<Blob> best;
    for (const Blob& b : blobs)
        if (!best || weight(b) > weight(*best)) best = b;
    if (!best) return best;
    Blob r = *best;
    r.x = (r.x + 0.5f) * kCell;
    r.y = (r.y + 0.5f) * kCell;
    r.left *= kCell;
    r.top *= kCell;
    r.right = r.right * kCell + kCell - 1;
    r.bottom = r.bottom * kCell + kCell - 1;
    r.count *= kCell * kCell;
    return r;
}

bool Buttons::is_result_panel() const {
    for (const Blob& m : main)
        for (const Blob& q : quiet)
            if (std::abs(m.box_width() - q.box_width()) <= 8) return true;
    return false;
}

Buttons find_buttons(const Frame& frame) {
    Buttons found;
    for (const Blob& b : find_blobs(frame, 0, frame.height, 600, is_button_colour))
        if (is_button_shape(b)) found.main.push_back(b);
    for (const Blob& b : find_blobs(frame, play_area_top(frame), frame.height, 600, is_quiet_button_colour))
        if (is_button_shape(b)) found.quiet.push_back(b);
    return found;
}

std::vector<bool> score_marks(const Frame& frame, bool right) {
    // The two numbers stand either side of the bar's middle, the player's on the left.
    const int x0 = right ? frame.width * 53 / 100 : frame.width * 39 / 100;
    const int x1 = right ? frame.width * 61 / 100 : frame.width * 47 / 100;
    const int y0 = frame.height * 2 / 100, y1 = frame.height * 9 / 100;
    // Bright against the bar's own darkness: halfway between its darkest and brightest pixel,
    // so a panel that dims the whole screen leaves the number's shape as it was.
    int low = 3 * 255, high = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t c = frame.at(x, y);
            const int v = red(c) + green(c) + blue(c);
            low = std::min(low, v);
            high = std::max(high, v);
        }
    const int threshold = std::max((low + high) / 2, low + 60);
    std::vector<bool> marks;
    marks.reserve(std::size_t((x1 - x0) * (y1 - y0)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t c = frame.at(x, y);
            marks.push_back(red(c) + green(c) + blue(c) > threshold);
        }
    return marks;
}

}  // namespace mouse_player
