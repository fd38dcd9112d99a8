#include "scenes/content/app_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "scenes/content/paint.h"

namespace rf::content {
namespace {

// Shapes in icon units: (0, 0) top left, (1, 1) bottom right.
struct Shape {
    enum Kind { RoundRect, Circle, Capsule } kind;
    float a, b, c, d;   // RoundRect: x, y, w, h; Circle: cx, cy, r; Capsule: x0, y0, x1, y1
    float radius;       // RoundRect: corner radius; Capsule: half its thickness
    std::uint32_t colour;
};

const std::vector<Shape>& icon_shapes() {
    static const std::vector<Shape> shapes = {
        {Shape::RoundRect, 0.04f, 0.04f, 0.92f, 0.92f, 0.18f, 0x14573b},   // the table's corner
        {Shape::RoundRect, 0.08f, 0.08f, 0.84f, 0.84f, 0.15f, 0xf2f2ea},   // its white edge line
        {Shape::RoundRect, 0.11f, 0.11f, 0.78f, 0.78f, 0.12f, 0x1f7a52},   // the playing surface
        {Shape::Capsule, 0.485f, 0.04f, 0.485f, 0.96f, 0.018f, 0xf2f2ea},   // the centre line
        {Shape::Capsule, 0.58f, 0.62f, 0.80f, 0.84f, 0.075f, 0x5a3a1e},     // the handle's shadow side
        {Shape::Capsule, 0.57f, 0.61f, 0.78f, 0.82f, 0.06f, 0xb07a45},      // the wooden handle
        {Shape::Circle, 0.40f, 0.44f, 0.31f, 0, 0, 0x7a1712},               // the racket's rim
        {Shape::Circle, 0.40f, 0.44f, 0.28f, 0, 0, 0xd93a2b},               // its red rubber
        {Shape::Circle, 0.33f, 0.36f, 0.08f, 0, 0, 0xe86a55},               // a sheen on it
        {Shape::Circle, 0.76f, 0.25f, 0.11f, 0, 0, 0xb8500f},               // the ball's shade
        {Shape::Circle, 0.755f, 0.245f, 0.095f, 0, 0, 0xff8c1a},            // the orange ball
        {Shape::Circle, 0.725f, 0.215f, 0.03f, 0, 0, 0xffd08a},             // its highlight
    };
    return shapes;
}

bool inside(const Shape& s, float x, float y) {
    switch (s.kind) {
    case Shape::RoundRect: {
        // Distance from the rectangle shrunk by the corner radius.
        const float dx = std::max({s.a + s.radius - x, 0.f, x - (s.a + s.c - s.radius)});
        const float dy = std::max({s.b + s.radius - y, 0.f, y - (s.b + s.d - s.radius)});
        return dx * dx + dy * dy <= s.radius * s.radius;
    }
    case Shape::Circle: return (x - s.a) * (x - s.a) + (y - s.b) * (y - s.b) <= s.c * s.c;
    case Shape::Capsule: {
        const float vx = s.c - s.a, vy = s.d - s.b;
        const float t = std::clamp(((x - s.a) * vx + (y - s.b) * vy) / (vx * vx + vy * vy), 0.f, 1.f);
        const float px = s.a + vx * t - x, py = s.b + vy * t - y;
        return px * px + py * py <= s.radius * s.radius;
    }
    }
    return false;
}

std::string hex(std::uint32_t colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(colour & 0xffffff));
    return text;
}

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(v * 256));
    return text;
}

}  // namespace

Texture app_icon(int size) {
    // Each pixel is the average of 4 x 4 samples, each taking the colour of the topmost shape
    // that covers it: smooth edges with nothing but inside tests.
    constexpr int kSamples = 4;
    Texture icon("app_icon", size, size);
    const auto& shapes = icon_shapes();
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (float(px) + (float(sx) + 0.5f) / kSamples) / float(size);
                    const float y = (float(py) + (float(sy) + 0.5f) / kSamples) / float(size);
                    for (auto s = shapes.rbegin(); s != shapes.rend(); ++s) {
                        if (!inside(*s, x, y)) continue;
                        const Color c = rgb(s->colour);
                        r += c.r, g += c.g, b += c.b, covered += 1;
                        break;
                    }
                }
            if (covered == 0) continue;   // stays transparent
            icon.set_pixel(px, py, {r / covered, g / covered, b / covered, covered / (kSamples * kSamples)});
        }
    return icon;
}

std::string app_icon_svg() {
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    for (const auto& s : icon_shapes()) {
        switch (s.kind) {
        case Shape::RoundRect:
            svg += "  <rect x=\"" + number(s.a) + "\" y=\"" + number(s.b) + "\" width=\"" + number(s.c) + "\" height=\"" +
                   number(s.d) + "\" rx=\"" + number(s.radius) + "\" fill=\"" + hex(s.colour) + "\"/>\n";
            break;
        case Shape::Circle:
            svg += "  <circle cx=\"" + number(s.a) + "\" cy=\"" + number(s.b) + "\" r=\"" + number(s.c) + "\" fill=\"" +
                   hex(s.colour) + "\"/>\n";
            break;
        case Shape::Capsule:
            svg += "  <line x1=\"" + number(s.a) + "\" y1=\"" + number(s.b) + "\" x2=\"" + number(s.c) + "\" y2=\"" +
                   number(s.d) + "\" stroke=\"" + hex(s.colour) + "\" stroke-width=\"" + number(2 * s.radius) +
                   "\" stroke-linecap=\"round\"/>\n";
            break;
        }
    }
    return svg + "</svg>\n";
}

}  // namespace rf::content
