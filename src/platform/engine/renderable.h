#pragma once
// What the renderer draws for an object: a mesh with a material. Materials are
// shared, so the match can re-dress every part that uses one (the table's design, a racket's
// colour) by changing the material alone.
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/mesh.h"
#include "platform/base/math.h"
#include "platform/engine/texture.h"

namespace rf {

struct Material {
    std::string name;
    Color color = Color::white();
    std::shared_ptr<const Texture> texture;   // null: plain colour
    float texture_repeat = 1;                 // times the texture repeats across a face
    std::optional<Shine> shine;               // none: as the mesh's shape shines
    bool glowing = false;                     // shown as it is, unlit (the ceiling's light panels)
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

/// Shows a mesh asset (from the scene's content) with a material. The mesh is stretched by
/// `size` along its own axes (a unit box to its full extents, a unit sphere to its diameter);
/// a mesh built at its real proportions (a racket) keeps a size of 1.
class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;   // null: nothing to draw
    Vec3 size{1, 1, 1};
    std::shared_ptr<Material> material = std::make_shared<Material>();
    bool casts_shadow = false;   // the ball's soft shadow on the table
    bool visible = true;
};

}  // namespace rf
