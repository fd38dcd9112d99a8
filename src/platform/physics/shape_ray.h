#pragma once
// Where a ray enters a collider, in the collider's own frame: the exact shape, so a drag ray
// costs a few multiplications per collider instead of a broadphase walk and a convex cast.
#include <optional>

#include "platform/base/math.h"
#include "platform/physics/body_def.h"

namespace rf::physics {

struct ShapeRayHit {
    float distance = 0;  ///< Along the ray from its origin.
    Vec3 normal;         ///< Unit, out of the collider at the entry point.
};

/// First entry of the ray from `origin` along the unit `direction` into `shape` (centred at the
/// origin, unrotated) within max_distance. A ray that starts inside the collider does not hit it.
std::optional<ShapeRayHit> ray_into_shape(const ShapeDef& shape, Vec3 origin, Vec3 direction, float max_distance);

}  // namespace rf::physics
