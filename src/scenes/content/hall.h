#pragma once
// The hall around a scene's own objects, planned from where its boxes stand. A scene that
// builds a room of its own (a floor and walls) gets it dressed: boards along the foot of its
// walls, a ceiling with light strips and a court mat under the table. A scene without one
// gets a whole hall, sized to fit it. The pieces become objects of the scene (see
// scenes/hall_scenery.h), so every back end draws them and the state dump lists them.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/color.h"
#include "platform/engine/texture.h"
#include "scenes/content/mesh_shapes.h"

namespace rf::content {

// The court's mat is red-brown rubber in a plain colour; only the band round its edge, with
// the white line, reads a texture (see make_mat). The boards are painted, not textured: navy
// with a white band along the top and a paler stripe lower down.
inline constexpr Color kMatRubber{0.485f, 0.1825f, 0.14f, 1};
inline constexpr float kMatBand = 8.f / 256;   // of the mat's size, in from each edge
inline constexpr int kMatBandTexels = 9;       // texel x of the band's picture lies x/256 of the mat in
inline constexpr Band kBoardBands[] = {
    {5.f / 64, {0.92f, 0.93f, 0.95f, 1}},
    {41.f / 64, {0.07f, 0.12f, 0.30f, 1}},
    {46.f / 64, {0.16f, 0.33f, 0.62f, 1}},
    {1, {0.07f, 0.12f, 0.30f, 1}},
};

struct HallPiece {
    const char* name = "HallPiece";
    Vec3 centre;
    Vec3 size;                                // a box; for a flat piece, size.y is unused
    Color color;
    std::shared_ptr<const Texture> texture;   // null: plain colour
    bool flat = false;                        // a plane facing up (floor, mat)
    float repeat = 1;                         // times the texture repeats across a flat piece
    bool glowing = false;                     // the light strips ignore the lighting
    std::string mesh{};                       // from the mesh library; empty: a box or plane of its size
};

/// A box of the scene, axis-aligned bounds (its centre and half extents).
struct SceneBox {
    Vec3 centre;
    Vec3 half;
};

struct HallLayout {
    bool room = false;                   // the scene brings its own floor and walls
    float floor_y = 0;
    float min_x = -6, max_x = 6;         // the room's inside, or the court the hall encloses
    float min_z = -9, max_z = 9;
    float height = 14;                   // from the floor to the ceiling
    float court_x = 2, court_z = 3;      // half extents of what stands on the court (the table)
};

/// Where the hall goes for a scene made of these boxes.
HallLayout plan_hall(const std::vector<SceneBox>& boxes);
/// The pieces of the hall.
std::vector<HallPiece> build_hall(const HallLayout& layout);

}  // namespace rf::content
