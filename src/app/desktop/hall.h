#pragma once
// The hall around the scene's own objects: a sports floor, low barriers around the court,
// walls and a ceiling with light strips. It is sized from the scene's extent, so whatever
// the match builds stands in the middle of a court that fits it.
#include <memory>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/math.h"
#include "platform/engine/texture.h"

namespace rf {

struct HallPiece {
    Vec3 centre;
    Vec3 size;                                // a box (a plane for the floor: size.y unused)
    Color color;
    std::shared_ptr<const Texture> texture;   // null: plain colour
    bool floor = false;                       // drawn as a plane with its texture repeated
    float repeat = 1;
    bool glowing = false;                     // the light strips ignore the lighting
};

struct HallLayout {
    float floor_y = 0;
    float half_width = 6, half_length = 9;   // the court inside the barriers
};

/// The hall for a scene whose objects reach `extent` (half sizes in x and z) from the origin.
HallLayout hall_layout(Vec3 scene_min, Vec3 scene_max, float floor_y);
/// The pieces of the hall; `with_floor` is false when the scene brings a floor of its own.
std::vector<HallPiece> build_hall(const HallLayout& layout, bool with_floor);

}  // namespace rf
