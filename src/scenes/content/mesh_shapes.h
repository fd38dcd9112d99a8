#pragma once
// The game's procedural shapes, built on the CPU as mesh assets (see platform/engine/mesh.h).
// Unit shapes are stretched by a MeshRenderer's size; the paddle is built at its real
// proportions. Every mesh comes with the vertices its triangles repeat bit for bit shared.
#include <span>

#include "platform/engine/color.h"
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

/// The two parts of a court mat, a flat square like make_plane cut about `divisions` times
/// along each side: the rubber (all but a band of `band` of its size round the edge), in the
/// material's plain colour, and the band, which carries the line in a small picture of one
/// corner, `texels` wide: across the band it runs from the centre of the picture's first texel
/// at the mat's edge to that of its last at the band's inner edge (both ways at a corner);
/// along a straight stretch it reads the last texel's row. The picture is never read beyond
/// those centres, so it neither repeats nor bleeds. A texture read costs a software renderer
/// per pixel and the mat covers half the screen, so only the band reads one; its filtering
/// keeps the line's edges smooth.
enum class MatPart { Rubber, Band };
Mesh make_mat(int divisions, float band, int texels, MatPart part);

/// A horizontal band of a banded box's sides, down to `to` (0 at the top, 1 at the bottom).
struct Band {
    float to = 1;
    Color color;
};
/// A box like make_box, cut `cuts` times along x and z, its four sides painted in horizontal
/// bands from the top down (the last band should reach 1), its top in the first band's colour
/// and its bottom in the last one's.
Mesh make_banded_box(Cuts cuts, std::span<const Band> bands);

/// Makes the triangles share every vertex they repeat bit for bit (the same triangles,
/// fewer vertices for the GPU to light), dropping vertices no triangle uses.
void share_vertices(Mesh& mesh);

}  // namespace rf::content
