#include "scenes/content/hall.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "scenes/content/game_meshes.h"

namespace rf::content {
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
            const float s = x == 0 || y == 0 ? 0.9f : 1.f;
            t->set_pixel(x, y, {(0.55f + g) * s, (0.24f + g * 0.6f) * s, (0.19f + g * 0.5f) * s, 1});
        }
    return t;
}

std::shared_ptr<const Texture> mat_band_texture() {
    // The corner of the mat's band, a texel every 1/256 of the mat: rubber, the white line
    // three texels in and three wide, rubber again (see make_mat).
    auto t = std::make_shared<Texture>("court_line", kMatBandTexels, kMatBandTexels);
    for (int y = 0; y < t->height; ++y)
        for (int x = 0; x < t->width; ++x) {
            const int in = std::min(x, y);
            t->set_pixel(x, y, in >= 3 && in < 6 ? Color{0.92f, 0.92f, 0.9f, 1} : kMatRubber);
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

constexpr float kBoardHeight = 1.0f;
const Color kCeiling{0.13f, 0.14f, 0.17f, 1};
const Color kLightPanel{0.92f, 0.9f, 0.84f, 1};

}  // namespace

HallLayout plan_hall(const std::vector<SceneBox>& boxes) {
    HallLayout l;
    if (boxes.empty()) return l;
    // A floor: a wide slab whose top is near ground level.
    const SceneBox* floor = nullptr;
    for (const auto& b : boxes)
        if (b.half.x * b.half.z * 4 >= 25 && b.centre.y + b.half.y < 0.5f && (!floor || b.half.x * b.half.z > floor->half.x * floor->half.z))
            floor = &b;
    float lowest = 1e9f;
    for (const auto& b : boxes) lowest = std::min(lowest, b.centre.y - b.half.y);
    l.floor_y = floor ? floor->centre.y + floor->half.y : std::min(lowest, 0.5f);

    // Walls: tall, thin boxes standing on the floor; the room's inside is what they enclose.
    float min_x = -1e9f, max_x = 1e9f, min_z = -1e9f, max_z = 1e9f, top = 0;
    int walls = 0;
    std::vector<const SceneBox*> court;
    for (const auto& b : boxes) {
        if (&b == floor) continue;
        const bool tall = b.half.y * 2 >= 1.5f && b.centre.y - b.half.y <= l.floor_y + 0.3f;
        if (tall && b.half.x <= 1 && b.half.z > b.half.x * 2) {   // a wall along z, on one side
            if (b.centre.x < 0) min_x = std::max(min_x, b.centre.x + b.half.x);
            else max_x = std::min(max_x, b.centre.x - b.half.x);
        } else if (tall && b.half.z <= 1 && b.half.x > b.half.z * 2) {   // across, at one end
            if (b.centre.z < 0) min_z = std::max(min_z, b.centre.z + b.half.z);
            else max_z = std::min(max_z, b.centre.z - b.half.z);
        } else {
            court.push_back(&b);
            continue;
        }
        top = std::max(top, b.centre.y + b.half.y);
        ++walls;
    }
    for (const SceneBox* b : court) {
        l.court_x = std::max(l.court_x, std::fabs(b->centre.x) + b->half.x);
        l.court_z = std::max(l.court_z, std::fabs(b->centre.z) + b->half.z);
    }
    l.court_x = std::min(l.court_x, 20.f);
    l.court_z = std::min(l.court_z, 30.f);
    if (floor && walls == 4 && min_x < max_x && min_z < max_z) {
        l.room = true;
        l.min_x = min_x;
        l.max_x = max_x;
        l.min_z = min_z;
        l.max_z = max_z;
        l.height = std::max(top - l.floor_y, 2.f);
    } else {
        const float hx = l.court_x * 2.2f + 2.5f, hz = l.court_z * 1.6f + 3.5f;
        l.min_x = -hx;
        l.max_x = hx;
        l.min_z = -hz;
        l.max_z = hz;
        l.height = 14;
    }
    return l;
}

std::vector<HallPiece> build_hall(const HallLayout& l) {
    static const auto floor_tex = floor_texture();
    static const auto wall_tex = wall_texture();
    static const auto mat_band_tex = mat_band_texture();
    std::vector<HallPiece> pieces;
    const float y0 = l.floor_y;
    const float cx = (l.min_x + l.max_x) / 2, cz = (l.min_z + l.max_z) / 2;
    const float w = l.max_x - l.min_x, d = l.max_z - l.min_z;
    auto add_boards = [&](const char* name, Vec3 centre, Vec3 size) {
        HallPiece board{name, centre, size, Color::white(), nullptr};
        board.mesh = "boards " + std::to_string(cuts_for(size.x)) + " " + std::to_string(cuts_for(size.z));
        pieces.push_back(std::move(board));
    };

    if (l.room) {
        // Boards along the foot of the room's walls, a hair in front of them.
        const float t = 0.01f, in = 0.006f;
        add_boards("BoardFar", {cx, y0 + kBoardHeight / 2, l.max_z - in - t / 2}, {w, kBoardHeight, t});
        add_boards("BoardNear", {cx, y0 + kBoardHeight / 2, l.min_z + in + t / 2}, {w, kBoardHeight, t});
        add_boards("BoardLeft", {l.min_x + in + t / 2, y0 + kBoardHeight / 2, cz}, {t, kBoardHeight, d});
        add_boards("BoardRight", {l.max_x - in - t / 2, y0 + kBoardHeight / 2, cz}, {t, kBoardHeight, d});
    } else {
        const float fx = w * 2 + 8, fz = d * 2 + 8;
        pieces.push_back({"HallFloor", {0, y0, 0}, {fx, 0, fz}, Color::white(), floor_tex, true, fx / 2});
        // Knee-high boards round the court, open behind the player for the camera.
        const float bt = 0.12f;
        add_boards("BoardFar", {cx, y0 + kBoardHeight / 2, l.max_z}, {w, kBoardHeight, bt});
        add_boards("BoardLeft", {l.min_x, y0 + kBoardHeight / 2, cz}, {bt, kBoardHeight, d});
        add_boards("BoardRight", {l.max_x, y0 + kBoardHeight / 2, cz}, {bt, kBoardHeight, d});
        const float wx = fx / 2, wz = fz / 2, wall_t = 0.4f;
        pieces.push_back({"HallWallFar", {0, y0 + l.height / 2, wz}, {fx, l.height, wall_t}, Color::white(), wall_tex});
        pieces.push_back({"HallWallNear", {0, y0 + l.height / 2, -wz}, {fx, l.height, wall_t}, Color::white(), wall_tex});
        pieces.push_back({"HallWallLeft", {-wx, y0 + l.height / 2, 0}, {wall_t, l.height, fz}, Color::white(), wall_tex});
        pieces.push_back({"HallWallRight", {wx, y0 + l.height / 2, 0}, {wall_t, l.height, fz}, Color::white(), wall_tex});
    }
    // The court's mat under the table.
    const float mat_x = std::min(l.court_x + 1.2f, w / 2 - 0.3f), mat_z = std::min(l.court_z + 1.6f, d / 2 - 0.3f);
    const std::string mat_cuts = std::to_string(cuts_for(std::max(mat_x, mat_z) * 2));
    HallPiece mat{"CourtMat", {cx, y0 + 0.003f, cz}, {mat_x * 2, 0, mat_z * 2}, kMatRubber, nullptr, true};
    mat.mesh = "mat " + mat_cuts;
    HallPiece line{"CourtLine", mat.centre, mat.size, Color::white(), mat_band_tex, true};
    line.mesh = "mat-band " + mat_cuts;
    pieces.push_back(std::move(mat));
    pieces.push_back(std::move(line));

    // The ceiling, with square light panels in two rows over the court.
    const float cw = l.room ? w : w * 2 + 8, cd = l.room ? d : d * 2 + 8;
    pieces.push_back({"Ceiling", {cx, y0 + l.height + 0.1f, cz}, {cw, 0.2f, cd}, kCeiling, nullptr});
    const float row_x = std::min(l.court_x * 0.75f, w * 0.3f);
    for (float x : {-row_x, row_x})
        for (float z : {-l.court_z * 0.5f, l.court_z * 0.5f, l.court_z * 1.5f})
            if (cz + z > l.min_z + 0.5f && cz + z < l.max_z - 0.5f)
                pieces.push_back({"CeilingLight", {cx + x, y0 + l.height - 0.03f, cz + z}, {0.55f, 0.04f, 0.55f}, kLightPanel, nullptr, false, 1, true});
    return pieces;
}

}  // namespace rf::content
