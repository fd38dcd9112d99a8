#pragma once
// The seated figure ("Sitting Disbelief") as a set of primitive parts, posed from its
// animator: at rest, hands on the thighs; "isWin" throws both arms up and pumps them; "isLose"
// claps both hands to the head and shakes it. Poses blend as the animator's weights rise and fall.
#include <vector>

#include "platform/render/view_math.h"
#include "platform/engine/color.h"

namespace rf {

/// Blend weights of the two reactions (0..1 each; the rest is the resting pose), as the
/// character's animator eases them.
struct CharacterPose {
    float win = 0;
    float lose = 0;
};

// The meshes of the figure's parts, by their names in the mesh library: unit shapes. The
// joints and the head look the same on a coarser sphere than the ball's, at under a third of
// the vertices to light.
inline constexpr const char* kFigureBox = "box";
inline constexpr const char* kFigureSphere = "sphere 14 9";
inline constexpr const char* kFigureCylinder = "cylinder";

struct FigurePart {
    const char* mesh = kFigureBox;   // a unit box, sphere or cylinder, by name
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
