#pragma once
// The seated figure ("Sitting Disbelief") as a set of primitive parts, posed from its
// animator: at rest, hands on the thighs; "isWin" throws both arms up and pumps them; "isLose"
// claps both hands to the head and shakes it. Poses blend as the animator's weights rise and fall.
#include <vector>

#include "app/present/view_math.h"
#include "platform/engine/color.h"
#include "platform/engine/renderable.h"

namespace rf {

/// Blend weights of the two reactions (0..1 each; the rest is the resting pose), as the
/// character's animator eases them.
struct CharacterPose {
    float win = 0;
    float lose = 0;
};

struct FigurePart {
    MeshKind mesh = MeshKind::Box;   // a unit Box, Sphere or Cylinder
    Mat4 transform;                  // unit shape -> figure space
    Color color;
    bool takes_material = false;     // the shirt shows the renderer's material colour
};

/// The figure's height in figure units; it sits on its stool with its feet on the origin's
/// level (y = 0), facing +z, as a character's object stands where its feet are.
inline constexpr float kFigureHeight = 1.42f;

/// The parts of the figure in `pose` at game time `time` (which drives the pumping and shaking).
std::vector<FigurePart> pose_figure(const CharacterPose& pose, double time);

/// Where the figure's hands are, in figure space (what a test checks of a pose).
struct FigureHands {
    Vec3 left, right, head;
};
FigureHands figure_hands(const CharacterPose& pose, double time);

}  // namespace rf
