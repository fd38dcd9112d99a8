#pragma once
// Where the interface hides the 3D view: a solid strip across the top of the canvas (the match's
// HUD) leaves nothing of the scene behind it to see, so the scene is not drawn there. Also how
// far a UI object is faded and lifted as drawn, which the UI pass and this share.
#include <cstddef>
#include <vector>

namespace rf {

class Engine;
class GameObject;

struct UiPlacement {
    float fade = 1;   // 0..1, every fading panel above it multiplied in
    float lift = 0;   // canvas pixels down: a panel rising as it fades in, a pressed button sinking
};

/// How the object is drawn this frame.
UiPlacement ui_placement(const Engine& engine, const GameObject& object);

/// How many canvas pixels down from the top edge opaque plates of the interface cover the whole
/// canvas width (0 when they do not): square, plain-coloured, fully opaque images that are not
/// buttons and are neither fading nor lifted, stacked from the top edge without a gap.
float opaque_top_band(const Engine& engine, const std::vector<GameObject*>& order);

/// How the interface stacks over the 3D view this frame, by the plates that span the whole
/// canvas (images that are not buttons, neither fading nor lifted).
struct UiLayers {
    /// The objects before it lie under a solid plate (square, plain, fully opaque): they and the
    /// 3D view are not drawn at all.
    std::size_t first_shown = 0;
    bool view_covered = false;
    const GameObject* cover = nullptr;   // that plate: it can be cleared to, not drawn
    /// The objects before it (and the 3D view) lie under a see-through one, the dimming behind a
    /// modal panel: while they do not change, they can be drawn once and shown again.
    std::size_t backdrop_end = 0;
};
UiLayers ui_layers(const Engine& engine, const std::vector<GameObject*>& order);

}  // namespace rf
