#pragma once
// The game's procedural shapes, built on the CPU as mesh assets (see platform/engine/mesh.h).
// Unit shapes are stretched by a MeshRenderer's size; the paddle is built at its real
// proportions. Every mesh comes with the vertices its triangles repeat bit for bit shared.
#include "platform/engine/mesh.h"

namespace rf::content {

/// A cube from -0.5 to 0.5 on every axis, one texture square per face, each face cut into a
/// grid of squares (`cuts` along each axis) with the corners shared; `top_hole` is left out
/// of the top face.
Mesh make_box(Cuts cuts = {}, GridHole top_hole = {});
/// A sphere of radius 0.5.
Mesh make_sphere(int segments = 24, int rings = 16);
/// A cylinder of radius 0.5 from y = -0.5 to 0.5, with caps.
Mesh make_cylinder(int segments = 24);
/// A racket: a disc of `diameter` and `thickness` facing along z, centred on the origin, with
/// rubber faces that take the material and a wooden edge and handle below (-y).
Mesh make_paddle(float diameter, float thickness, int segments = 40);
/// A flat square from -0.5 to 0.5 in x and z facing +y, cut into divisions x divisions squares;
/// its texture coordinates run 0..1 (a material's repeat scales them to tile a texture).
Mesh make_plane(int divisions = 1, GridHole hole = {});

/// Makes the triangles share every vertex they repeat bit for bit (the same triangles,
/// fewer vertices for the GPU to light), dropping vertices no triangle uses.
void share_vertices(Mesh& mesh);

}  // namespace rf::content
