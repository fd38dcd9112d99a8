#pragma once
// Results the physics world hands back: touches that began in a step, and ray hits.
#include "platform/physics/body_def.h"

namespace rf::physics {

/// Two bodies that began touching. a < b; `normal` is a unit vector pointing from a towards b.
struct Contact {
    BodyId a = no_body;
    BodyId b = no_body;
    bool trigger = false;  ///< Either body is a trigger: no push happened, only the touch.
    Vec3 point;            ///< World point on the touching surfaces.
    Vec3 normal;
};

struct RayHit {
    BodyId body = no_body;
    Vec3 point;
    Vec3 normal;           ///< Unit surface normal at the hit, facing the ray's origin.
    float distance = 0;    ///< From the ray's origin to `point`.
};

}  // namespace rf::physics
