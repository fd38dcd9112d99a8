#pragma once
// Euler angles of a rotation, in degrees, in the order the engine builds them (about z, then
// x, then y), so that Quat::euler_deg(euler_angles_deg(q)) gives q back.
#include <cmath>

#include "platform/base/math.h"
#include "platform/base/portable_math.h"

namespace rf {

inline Vec3 euler_angles_deg(const Quat& q) {
    constexpr float deg = 180.f / 3.14159265358979f;
    const Vec3 f = q.rotate({0, 0, 1});
    const Vec3 r = q.rotate({1, 0, 0});
    const Vec3 u = q.rotate({0, 1, 0});
    const float about_x = portable::asin(std::fmax(-1.f, std::fmin(1.f, -f.y)));
    const float about_y = portable::atan2(f.x, f.z);
    const float about_z = portable::atan2(r.y, u.y);
    return {about_x * deg, about_y * deg, about_z * deg};
}

}  // namespace rf
