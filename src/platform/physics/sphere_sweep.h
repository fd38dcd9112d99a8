#pragma once
// Exact contact tests of a ball (a sphere) against one collider, in the collider's own frame.
// The world uses them where Bullet's own tests fall short: thin paddles that move or are
// triggers (see world_sweeps.cpp).
#include <optional>

#include "platform/base/math.h"
#include "platform/physics/body_def.h"

namespace rf::physics {

/// The nearest point of a collider to a sphere.
struct Closest {
    float distance = 0;  ///< Between the surfaces; negative when the sphere is sunk in.
    Vec3 point;          ///< On the collider's surface.
    Vec3 normal;         ///< Unit, out of the collider towards the sphere's centre.
};

/// Nearest point of `shape` (centred at the origin, unrotated) to a sphere at `centre`.
Closest closest_to_sphere(const ShapeDef& shape, Vec3 centre, float radius);

struct SweepHit {
    float fraction = 0;  ///< Share of the path travelled at the touch; 0 = touching at the start.
    Closest touch;       ///< Where they touch.
};

/// Spheres closer than this already touch.
inline constexpr float touch_distance = 0.001f;

/// First touch of a sphere whose centre moves in a straight line from `from` to `to`
/// (both in the collider's frame), or nothing if it stays clear.
std::optional<SweepHit> sweep_sphere(const ShapeDef& shape, Vec3 from, Vec3 to, float radius);

}  // namespace rf::physics
