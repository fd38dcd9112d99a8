/*
 * Fills shapes, patterns and noise straight into a texture, pixel by pixel. The round shapes test
 * the pixel's centre, hence the 0.5 added to x and y, and a pixel is either painted or left alone,
 * so their edges are hard. Smooth edges come from drawing large and passing the result through
 * downsample.
 */
#include "scenes/content/paint.h"

#include <algorithm>
#include <cmath>

namespace rf::content {

// Blends alpha along with the colour. `t` is not clamped, so callers keep it within 0 to 1.
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void fill_rect(Texture& t, int x, int y, int w, int h, Color c) {
    // The far edges are exclusive, and a zero or negative size leaves the loops empty.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(t.width, x + w), y1 = std::min(t.height, y + h);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) t.set_pixel(px, py, c);
}

void fill_circle(Texture& t, float cx, float cy, float r, Color c, float inner) {
    // The box is rounded outwards and only limits the search; the distance test below decides. The
    // default `inner` of 0 passes every pixel, which gives a full disc.
    const int x0 = std::max(0, int(std::floor(cx - r))), x1 = std::min(t.width - 1, int(std::ceil(cx + r)));
    const int y0 = std::max(0, int(std::floor(cy - r))), y1 = std::min(t.height - 1, int(std::ceil(cy + r)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d <= r && d >= inner) t.set_pixel(x, y, c);
        }
}

Texture downsample(const Texture& fine, int factor) {
    // Factors below 1 count as 1. Sizes round down, so columns or rows that do not fill a block
    // are dropped.
    const int f = std::max(factor, 1);
    Texture out(fine.name, fine.width / f, fine.height / f);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < f; ++j)
                for (int i = 0; i < f; ++i) {
                    const Color c = fine.pixel(x * f + i, y * f + j);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            const float n = float(f * f);
            // Colour is divided by the summed alpha, alpha by the pixel count. One opaque red
            // pixel among three clear ones gives pure red at alpha 0.25, not a darkened red. The
            // zero check avoids dividing by nothing.
            out.set_pixel(x, y, a > 0 ? Color{r / a, g / a, b / a, a / n} : Color{0, 0, 0, 0});
        }
    return out;
}

// x + y is constant along lines rising to the right, so the bands run that way. `period` must not
// be 0.
void diagonal_stripes(Texture& t, int period, int width, Color c) {
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if ((x + y) % period < width) t.set_pixel(x, y, c);
}

// The top left cell gets `a`; `cell` must be at least 1.
void checker(Texture& t, int cell, Color a, Color b) {
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) t.set_pixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
}

void fill_star(Texture& t, float cx, float cy, float r, Color c) {
    // A point is inside when it lies within the star's outline at its angle: the outline runs
    // between the outer tips and inner corners (0.4 r) along straight edges.
    constexpr float kPi = 3.14159265f;
    const float inner = r * 0.4f;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            float a = std::atan2(dx, -dy);   // 0 at the top tip
            const float sector = 2 * kPi / 5;
            // fmod keeps the sign, so a full turn is added first to make the angle positive; the
            // result folds all five points onto one 72-degree sector.
            a = std::fmod(a + 2 * kPi, sector);
            const float f = std::fabs(a - sector / 2) / (sector / 2);   // 1 at a tip, 0 at a corner
            // The allowed radius grows with f: for r = 28 it is 11.2 at a corner, 19.6 halfway and
            // 28 at a tip.
            if (d <= inner + (r - inner) * f) t.set_pixel(x, y, c);
        }
}

void clear_outside_circle(Texture& t) {
    const float cx = float(t.width) / 2, cy = float(t.height) / 2, r = std::min(cx, cy);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            // Comparing squares saves the root. Only pixels outside are touched, so the picture
            // inside stays as painted.
            if (dx * dx + dy * dy > r * r) t.set_pixel(x, y, {0, 0, 0, 0});
        }
}

float noise(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so large products are fine. Changing a constant
    // alters the pictures and also the hit sounds that use this noise.
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // 24 bits fit a float exactly, so the largest value stays just below 1.
    return float(h & 0xffffff) / float(0x1000000);
}

}  // namespace rf::content
