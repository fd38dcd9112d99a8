/*
 * Turns its object towards a target point, with a rotation built from a yaw and a pitch.
 */
#include "scenes/camera_aim.h"

#include <cmath>

#include "platform/engine/object.h"
#include "platform/base/portable_math.h"

namespace rf {

Quat CameraAim::look(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    constexpr float kDegrees = 180.f / 3.14159265f;
    const float yaw = portable::atan2(d.x, d.z) * kDegrees;
    // A target 1 below and 1 ahead has d.y = -1, giving a pitch of +45.
    const float pitch = -portable::atan2(d.y, std::hypot(d.x, d.z)) * kDegrees;   // positive looks down
    return Quat::euler_deg(pitch, yaw, 0);
}

void CameraAim::late_update() { object().set_rotation(look(object().position(), target)); }

}  // namespace rf
