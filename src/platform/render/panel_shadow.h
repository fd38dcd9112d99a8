#pragma once
// A panel's soft shadow as one picture. The shadow is a stack of rounded plates, each wider and
// fainter than the one above it, all sharing the panel's corner centres: so its darkness depends
// only on how far a point lies outside the panel's inner rectangle (the panel less its corner
// radius), and one corner of it, drawn four times mirrored and stretched along the edges
// (nine-slice), is the whole shadow. Drawn that way each pixel around a panel is shaded once,
// where the stack shaded it up to six times.
#include "platform/engine/texture.h"

namespace rf {

struct PanelShadow {
    static constexpr int kLayers = 6;
    static constexpr float kStep = 3;        // each plate this much wider than the one above, at scale 1
    static constexpr float kDrop = 8;        // the shadow lies this far below its panel, at scale 1
    static constexpr float kDarkest = 0.07f; // the innermost plate's opacity

    /// How far the shadow reaches beyond the panel's edge, in pixels at `scale`.
    static float reach(float scale) { return float(kLayers) * kStep * scale; }
    /// Opacity of the shadow at `distance` pixels from the inner rectangle of a panel whose
    /// corners have `radius` pixels, at `scale`: the plates that reach there, over each other,
    /// each with the one-pixel soft edge a filled rounded rectangle has.
    static float opacity(float distance, float radius, float scale);
    /// The top-left corner of the shadow: `size` x `size` texels spanning radius + reach + 1
    /// pixels, black with the opacity as alpha, the corner centre at the bottom-right.
    static Texture corner(float radius, float scale, int size);
};

}  // namespace rf
