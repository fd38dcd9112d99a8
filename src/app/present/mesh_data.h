#pragma once
// Procedural meshes on the CPU, before upload. Unit shapes are scaled by the renderer to a
// MeshRenderer's size; the paddle is built at its real proportions.
//
// Texture coordinates: v = 0 is the top row of a texture. A box's top face reads upright for
// the player (u along +x, the top row at the far, +z, end); its side faces read upright from
// outside. A paddle's faces show the racket design upright with the handle below.
#include <cstdint>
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

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Adds a triangle, wound so that its face normal points along `outward`.
    void add_triangle(const Vertex& a, const Vertex& b, const Vertex& c, Vec3 outward);
    /// Makes the triangles share every vertex they repeat bit for bit (the same triangles,
    /// fewer vertices for the GPU to light), dropping vertices no triangle uses.
    void share_vertices();
};

struct Paint {
    float r = 1, g = 1, b = 1, material = 1;
};

/// How many times a box is cut along each of its axes.
struct Cuts {
    int x = 1, y = 1, z = 1;
    auto operator<=>(const Cuts&) const = default;
};

/// Squares of an upward face's grid left out, where something laid on the face hides them:
/// columns i0..i1-1 (along +x) and rows j0..j1-1 (from the far, +z, edge toward the near one).
/// Empty when i0 >= i1 or j0 >= j1.
struct GridHole {
    int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    bool empty() const { return i0 >= i1 || j0 >= j1; }
    auto operator<=>(const GridHole&) const = default;
};

/// The hole in a grid of `columns` x `rows` squares spanning -0.5..0.5 in x and z (as a unit
/// box's top or a plane) made of the squares lying wholly inside x0..x1, z0..z1.
GridHole hole_inside(int columns, int rows, float x0, float x1, float z0, float z1);

/// A cube from -0.5 to 0.5 on every axis, one texture square per face, each face cut into a
/// grid of squares (`cuts` along each axis) with the corners shared; `top_hole` is left out
/// of the top face.
MeshData make_box(Cuts cuts = {}, GridHole top_hole = {});
/// A sphere of radius 0.5.
MeshData make_sphere(int segments = 24, int rings = 16);
/// A cylinder of radius 0.5 from y = -0.5 to 0.5, with caps.
MeshData make_cylinder(int segments = 24);
/// A racket: a disc of `diameter` and `thickness` facing along z, centred on the origin, with
/// rubber faces that take the material and a wooden edge and handle below (-y).
MeshData make_paddle(float diameter, float thickness, int segments = 40);
/// A flat square from -0.5 to 0.5 in x and z facing +y, cut into divisions x divisions squares;
/// its texture coordinates run 0..1 (the renderer scales them to repeat a texture).
MeshData make_plane(int divisions = 1, GridHole hole = {});

}  // namespace rf
