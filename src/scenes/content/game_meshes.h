#pragma once
// The game's meshes by name, built on first use and kept for the life of the process (the
// scenes share them, and a mesh never changes once built):
//   "box", or "box X Y Z"        a unit box cut X, Y, Z times along its axes
//   "sphere", or "sphere S R"    a unit sphere of S segments and R rings (default 24 x 16)
//   "cylinder"                   a unit cylinder along y
//   "paddle D T"                 a racket of diameter D and thickness T, in tenths of a millimetre
//   "plane N"                    a unit plane facing up, cut into N x N squares
//   "mat N"                      a court mat's rubber: a plane cut about N times, without the band round it
//   "mat-band N"                 that band, which carries the court's line (see make_mat)
//   "boards X Z"                 a unit box cut X and Z times, its sides in the boards' painted bands
//   "figure"                     the seated figure, posed from its object's animator when drawn
// A box's or a plane's name followed by " hole I0 I1 J0 J1" leaves that rectangle, in 64ths of
// the face, out of its top (see with_hole in platform/engine/mesh.h).
#include <map>
#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/engine/mesh.h"

namespace rf::content {

class GameMeshes : public MeshLibrary {
public:
    std::shared_ptr<const Mesh> get(const std::string& name) override;

private:
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> built_;   // null: no such mesh (said once)
};

/// The process's mesh library.
GameMeshes& meshes();
/// meshes().get(name).
std::shared_ptr<const Mesh> mesh(const std::string& name);

/// A unit box for a box of `size`: cut about once per 2 units (at most 16 times), so that
/// light worked out per vertex still shows the lamp's falloff across a large surface. Finer
/// cuts hardly changed the picture and cost a software renderer more: every edge on screen
/// shades the pixels along it for both of its triangles.
std::shared_ptr<const Mesh> box_mesh(Vec3 size);
/// A unit plane for a square of `side`, cut as finely as box_mesh cuts.
std::shared_ptr<const Mesh> plane_mesh(float side);
/// A racket of this diameter and thickness (metres).
std::shared_ptr<const Mesh> paddle_mesh(float diameter, float thickness);

/// How many cuts box_mesh gives a side of this length.
int cuts_for(float side);

}  // namespace rf::content
