#pragma once
// What the renderer draws for an object: a procedural mesh with a material. Materials are
// shared, so the match can re-dress every part that uses one (the table's design, a racket's
// colour) by changing the material alone.
#include <memory>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/base/math.h"
#include "platform/engine/texture.h"

namespace rf {

struct Material {
    std::string name;
    Color color = Color::white();
    std::shared_ptr<const Texture> texture;   // null: plain colour
};

enum class MeshKind {
    Box,        // size = full extents
    Sphere,     // size.x = diameter
    Cylinder,   // size.x = diameter, size.y = height, axis along local y
    Paddle,     // a racket: a disc of diameter size.x and thickness size.z, with a handle
    Character,  // a seated figure whose pose follows its Animator's raised parameters
};

/// A light of the scene: a sun shines along its object's forward (+z) from far away, a lamp
/// shines from its object's position. The renderer uses the first active one of each kind and
/// its own defaults where a scene has none.
enum class LightKind { Sun, Lamp };

class Light : public Component {
public:
    LightKind kind = LightKind::Lamp;
    Color color = Color::white();
    float intensity = 1;   // scales the colour
};

class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Box;
    Vec3 size{1, 1, 1};
    std::shared_ptr<Material> material = std::make_shared<Material>();
    bool casts_shadow = false;   // the ball's soft shadow on the table
    bool visible = true;
};

}  // namespace rf
