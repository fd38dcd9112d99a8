#pragma once
// The hall around a scene's own objects, planned from where its boxes stand. A scene that
// builds a room of its own (a floor and walls) gets it dressed: boards along the foot of its
// walls, a ceiling with light strips and a court mat under the table. A scene without one
// gets a whole hall, sized to fit it. The pieces become objects of the scene (see
// scenes/hall_scenery.h), so every back end draws them and the state dump lists them.
#include <memory>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/color.h"
#include "platform/engine/texture.h"

namespace rf::content {

struct HallPiece {
    const char* name = "HallPiece";
    Vec3 centre;
    Vec3 size;                                // a box; for a flat piece, size.y is unused
    Color color;
    std::shared_ptr<const Texture> texture;   // null: plain colour
    bool flat = false;                        // a plane facing up (floor, mat)
    float repeat = 1;                         // times the texture repeats across a flat piece
    bool glowing = false;                     // the light strips ignore the lighting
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
