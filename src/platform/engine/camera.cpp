/*
 * Converts between window pixels and world space for a perspective camera that looks along its
 * local +z. Both directions share a cached half-angle tangent, and rays also reuse cached axes;
 * each is recomputed only when its input changes.
 */
#include "platform/engine/camera.h"

#include <cmath>
#include <cstring>

#include "platform/engine/object.h"
#include "platform/base/portable_math.h"

namespace rf {

Ray Camera::screen_point_to_ray(float x, float y, float width, float height) const {
    return screen_point_to_ray_from(object().position(), object().rotation(), x, y, width, height);
}

namespace {
// Bitwise, so a rotation holding NaN still matches itself, while 0 and -0 count as different.
bool same_bits(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof(Quat)) == 0; }
}  // namespace

float Camera::tan_half_fov() const {
    if (!tan_known_ || std::memcmp(&tan_fov_degrees_, &vertical_fov_degrees, sizeof(float)) != 0) {
        tan_fov_degrees_ = vertical_fov_degrees;
        tan_known_ = true;
        // Degrees to half-angle radians: 50 gives 0.436, whose tangent is about 0.466.
        tan_half_ = portable::tan(vertical_fov_degrees * 3.14159265f / 360.f);
    }
    return tan_half_;
}

const Camera::Axes& Camera::axes(Quat rotation) const {
    if (!axes_known_ || !same_bits(rotation, axes_rotation_)) {
        axes_ = {rotation.rotate({0, 0, 1}), rotation.rotate({1, 0, 0}), rotation.rotate({0, 1, 0})};
        axes_rotation_ = rotation;
        axes_known_ = true;
    }
    return axes_;
}

Ray Camera::screen_point_to_ray_from(Vec3 position, Quat rotation, float x, float y, float width,
                                     float height) const {
    const float tan_half = tan_half_fov();
    const float aspect = height > 0 ? width / height : 1.f;
    // Normalised device coordinates: +x to screen-right, +y up.
    const float nx = (2.f * x / width - 1.f) * tan_half * aspect;
    // Pixel y grows downward, hence the flip: at 50 degrees, pixel (0, 0) of 1280 x 720 gives nx
    // -0.829, ny 0.466.
    const float ny = (1.f - 2.f * y / height) * tan_half;
    const Axes& a = axes(rotation);
    return {position, (a.forward + a.right * nx + a.up * ny).normalized()};
}

Vec3 Camera::world_to_screen_point(Vec3 world, float width, float height) const {
    const float tan_half = tan_half_fov();
    const float aspect = height > 0 ? width / height : 1.f;
    const Vec3 local = object().rotation().inverse().rotate(world - object().position());
    // At or behind the camera plane the divisions below would blow up or mirror the point. Callers
    // must test z, as (0, 0) is also a real pixel.
    if (local.z <= 1e-6f) return {0, 0, local.z};
    const float nx = local.x / (local.z * tan_half * aspect);
    const float ny = local.y / (local.z * tan_half);
    return {(nx + 1.f) * 0.5f * width, (1.f - ny) * 0.5f * height, local.z};
}

}  // namespace rf
