#pragma once
// Meshes are assets, like textures: the scenes' content builds them (a cache keyed by name)
// and a MeshRenderer shows one. A mesh is triangles in its own space, ready to upload: unit
// shapes that a MeshRenderer's size stretches, or shapes built at their real proportions.
//
// Texture coordinates: v = 0 is the top row of a texture. A box's top face reads upright for
// the player (u along +x, the top row at the far, +z, end); its side faces read upright from
// outside. A paddle's faces show the racket design upright with the handle below.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace rf {

struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    /// rgb: the colour of a part that ignores the material (a paddle's wooden handle);
    /// a: how much the material shows instead (1 for every plain shape).
    float paint[4];
};

/// How many times a box is cut along each of its axes.
struct Cuts {
    int x = 1, y = 1, z = 1;
    auto operator<=>(const Cuts&) const = default;
};

/// A rectangle left out of an upward face, where something laid on the face hides it, in
/// steps of 1/kHoleSteps of the face: x from i0 to i1 (along +x from its -x edge), z from j0 to
/// j1 (from its far, +z, edge toward the near one). The face gets cut along the hole's edges,
/// so a coarse grid loses as much as a fine one. Empty when i0 >= i1 or j0 >= j1.
inline constexpr int kHoleSteps = 64;
struct GridHole {
    int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    bool empty() const { return i0 >= i1 || j0 >= j1; }
    auto operator<=>(const GridHole&) const = default;
};

/// The largest hole lying wholly inside x0..x1, z0..z1 of a face spanning -0.5..0.5 in x and
/// z (a unit box's top or a plane).
GridHole hole_inside(float x0, float x1, float z0, float z1);

/// How a surface of a shape shines, unless its material says otherwise.
struct Shine {
    float specular = 0.16f;
    float shininess = 24;
};

struct Mesh {
    std::string name;   // its key in the mesh library
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    Vec3 low{0, 0, 0}, high{0, 0, 0};   // the box around its vertices
    Shine shine;
    /// An upright unit box or an upward unit plane whose top is cut into a grid of
    /// top_columns x top_rows squares (0: neither): something laid on that face can hide
    /// part of it, and the library has the same mesh without it (with_hole below).
    int top_columns = 0, top_rows = 0;
    bool plane = false;
    /// Not triangles but the seated figure, posed each frame from its object's animator.
    bool posed_figure = false;

    /// Sets low and high from the vertices.
    void update_bounds();
};

/// The name of `mesh_name` with `hole` left out of its top.
std::string with_hole(const std::string& mesh_name, GridHole hole);

/// Where meshes come from by name; the scenes' content keeps one.
class MeshLibrary {
public:
    virtual ~MeshLibrary() = default;
    /// The mesh of that name, built on first use; null for a name it does not know.
    virtual std::shared_ptr<const Mesh> get(const std::string& name) = 0;
};

}  // namespace rf
