#pragma once
// One frame of the 3D scene as a back end draws it: the view, the lights and the things to
// draw, each a mesh with a transform and a surface, in drawing order. Any back end (OpenGL
// on the desktop, WebGL in a browser) draws this and nothing else; it never walks the scene.
#include <memory>
#include <vector>

#include "platform/base/math.h"
#include "platform/engine/color.h"
#include "platform/engine/mesh.h"
#include "platform/engine/texture.h"
#include "platform/render/view_math.h"

namespace rf::render {

/// How a thing is shaded.
enum class Shading {
    Lit,      // by the lights (textured when it has a texture)
    Glowing,  // as it is, unlit
    Shadow,   // the ball's soft shadow: a dark disc, faded to its rim, on a unit plane
};

struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    Mat4 model;                              // mesh space -> world
    Color color;                             // linear light (gamma 2), alpha as given
    std::shared_ptr<const Texture> texture;  // null: plain colour
    float texture_repeat = 1;
    Shine shine;
    Shading shading = Shading::Lit;
    bool double_sided = false;               // see-through colours show their far side
};

/// The scene's sun and lamp and the light of the hall around them, in linear colour.
struct Lights {
    Vec3 sun_direction;   // toward the sun
    Vec3 sun_color;
    Vec3 lamp_position;
    Vec3 lamp_color;
    Vec3 sky, ground;     // ambient from above and from below
    Vec3 fog_color;
    float fog_density = 0;
};

struct SceneDrawList {
    bool has_view = false;   // false: no camera or nothing to look at; show a plain backdrop
    Mat4 view_projection;
    Vec3 eye;
    /// The part of the viewport's height, from its top, that the frame does not show (the
    /// interface covers it); nothing is listed that would show only there.
    float hidden_top = 0;
    Lights lights;
    std::vector<DrawItem> solid;     // opaque, roughly front to back, depth written
    std::vector<DrawItem> shadows;   // blended over the solid things, depth not written
    std::vector<DrawItem> blended;   // see-through, back to front, depth not written
};

}  // namespace rf::render
