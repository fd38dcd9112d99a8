#include "app/desktop/hall.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rf {
namespace {

/// A small hash for the floor's grain, so the texture is the same on every run.
float grain(int x, int y) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffff) / 65535.f;
}

std::shared_ptr<const Texture> floor_texture() {
    // Terracotta sports flooring with a fine grain, in 2 x 2 unit tiles.
    auto t = std::make_shared<Texture>("hall_floor", 128, 128);
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            const float g = grain(x, y) * 0.06f + grain(x / 4, y / 4) * 0.04f;
            const bool seam = x == 0 || y == 0;
            const float s = seam ? 0.9f : 1.f;
            t->set_pixel(x, y, {(0.55f + g) * s, (0.24f + g * 0.6f) * s, (0.19f + g * 0.5f) * s, 1});
        }
    return t;
}

std::shared_ptr<const Texture> barrier_texture() {
    // Navy boards with a white band along the top and a paler stripe lower down.
    auto t = std::make_shared<Texture>("hall_barrier", 64, 64);
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            Color c{0.07f, 0.12f, 0.30f, 1};
            if (y < 5) c = {0.92f, 0.93f, 0.95f, 1};
            else if (y > 40 && y < 46) c = {0.16f, 0.33f, 0.62f, 1};
            t->set_pixel(x, y, c);
        }
    return t;
}

std::shared_ptr<const Texture> wall_texture() {
    // Dark panels with a lighter band at eye height.
    auto t = std::make_shared<Texture>("hall_wall", 64, 128);
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            const float v = float(y) / t->height;   // 0 at the top of the wall
            Color c{0.16f + v * 0.05f, 0.18f + v * 0.05f, 0.23f + v * 0.06f, 1};
            if (v > 0.74f && v < 0.80f) c = {0.28f, 0.30f, 0.36f, 1};
            if (x == 0) c = {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1};
            t->set_pixel(x, y, c);
        }
    return t;
}

}  // namespace

HallLayout hall_layout(Vec3 scene_min, Vec3 scene_max, float floor_y) {
    HallLayout l;
    l.floor_y = floor_y;
    const float ex = std::clamp(std::max(std::fabs(scene_min.x), std::fabs(scene_max.x)), 1.f, 20.f);
    const float ez = std::clamp(std::max(std::fabs(scene_min.z), std::fabs(scene_max.z)), 1.f, 30.f);
    l.half_width = ex * 2.2f + 2.5f;
    l.half_length = ez * 1.6f + 3.5f;
    return l;
}

std::vector<HallPiece> build_hall(const HallLayout& l, bool with_floor) {
    static const auto floor_tex = floor_texture();
    static const auto barrier_tex = barrier_texture();
    static const auto wall_tex = wall_texture();
    std::vector<HallPiece> pieces;
    const float y0 = l.floor_y;
    const float wall_x = l.half_width * 2.0f + 4, wall_z = l.half_length * 1.6f + 4;
    const float wall_h = 14, thick = 0.4f;
    if (with_floor)
        pieces.push_back({{0, y0, 0}, {wall_x * 2, 0, wall_z * 2}, Color::white(), floor_tex, true, wall_x, false});
    // The court's barriers: boards knee high, a gap left open behind the player for the camera.
    const float bh = 1.3f, bt = 0.12f;
    const Color board = Color::white();
    pieces.push_back({{0, y0 + bh / 2, l.half_length}, {l.half_width * 2, bh, bt}, board, barrier_tex, false, 1, false});
    for (float side : {-1.f, 1.f})
        pieces.push_back({{side * l.half_width, y0 + bh / 2, 0}, {bt, bh, l.half_length * 2}, board, barrier_tex, false, 1, false});
    // Walls and ceiling.
    pieces.push_back({{0, y0 + wall_h / 2, wall_z}, {wall_x * 2, wall_h, thick}, Color::white(), wall_tex, false, 1, false});
    pieces.push_back({{0, y0 + wall_h / 2, -wall_z}, {wall_x * 2, wall_h, thick}, Color::white(), wall_tex, false, 1, false});
    for (float side : {-1.f, 1.f})
        pieces.push_back({{side * wall_x, y0 + wall_h / 2, 0}, {thick, wall_h, wall_z * 2}, Color::white(), wall_tex, false, 1, false});
    pieces.push_back({{0, y0 + wall_h, 0}, {wall_x * 2, thick, wall_z * 2}, {0.10f, 0.11f, 0.14f, 1}, nullptr, false, 1, false});
    // Light strips across the ceiling, over the court.
    for (float z = -l.half_length; z <= l.half_length + 0.01f; z += l.half_length / 2)
        pieces.push_back({{0, y0 + wall_h - 0.3f, z}, {l.half_width * 1.4f, 0.15f, 0.5f}, {1.0f, 0.97f, 0.9f, 1}, nullptr, false, 1, true});
    return pieces;
}

}  // namespace rf
