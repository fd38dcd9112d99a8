#pragma once
// The soft shadow under the ball: the point straight below it on the highest surface it is
// over (a table half, the floor), and how large and dark the shadow is for its height, so
// the ball's height reads at a glance.
#include <optional>
#include <vector>

#include "platform/base/math.h"

namespace rf {

/// A box that can take a shadow: centre, turn and half extents in world units.
struct ShadowReceiver {
    Vec3 centre;
    Quat rotation;
    Vec3 half_size;
};

struct BlobShadow {
    Vec3 point;        // on the surface
    Vec3 normal;       // of the surface there
    float radius = 0;  // of the soft disc
    float opacity = 0; // at its centre
};

/// The shadow of a ball of `radius` at `centre`, cast straight down onto the receivers or,
/// where none is below, onto the floor at `floor_y`. None when the ball is below the floor.
std::optional<BlobShadow> blob_shadow(Vec3 centre, float radius, const std::vector<ShadowReceiver>& receivers,
                                      float floor_y);

}  // namespace rf
