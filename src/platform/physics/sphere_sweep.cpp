#include "platform/physics/sphere_sweep.h"

#include <algorithm>
#include <cmath>

namespace rf::physics {
namespace {

// Sweeps stop this close to the surface; the last steps of a grazing pass are capped.
constexpr float arrive_distance = 1e-4f;
constexpr int max_advances = 64;

Closest from_surface(Vec3 centre, Vec3 surface, float radius) {
    Vec3 out = centre - surface;
    float gap = out.length();
    return {gap - radius, surface, out / gap};
}

Closest closest_box(Vec3 h, Vec3 c, float radius) {
    Vec3 q{std::clamp(c.x, -h.x, h.x), std::clamp(c.y, -h.y, h.y), std::clamp(c.z, -h.z, h.z)};
    if (q != c) return from_surface(c, q, radius);
    // Centre inside: leave through the nearest face.
    float dx = h.x - std::abs(c.x), dy = h.y - std::abs(c.y), dz = h.z - std::abs(c.z);
    if (dx <= dy && dx <= dz) {
        float s = c.x < 0 ? -1.f : 1.f;
        return {-dx - radius, {s * h.x, c.y, c.z}, {s, 0, 0}};
    }
    if (dy <= dz) {
        float s = c.y < 0 ? -1.f : 1.f;
        return {-dy - radius, {c.x, s * h.y, c.z}, {0, s, 0}};
    }
    float s = c.z < 0 ? -1.f : 1.f;
    return {-dz - radius, {c.x, c.y, s * h.z}, {0, 0, s}};
}

Closest closest_cylinder(float r, float h, Vec3 c, float radius) {
    float rho = std::sqrt(c.x * c.x + c.z * c.z);
    // Unit direction from the axis towards the centre (any, on the axis).
    Vec3 radial = rho > 1e-9f ? Vec3{c.x / rho, 0, c.z / rho} : Vec3{1, 0, 0};
    if (rho > r || std::abs(c.y) > h) {
        float qr = std::min(rho, r);
        Vec3 q{radial.x * qr, std::clamp(c.y, -h, h), radial.z * qr};
        return from_surface(c, q, radius);
    }
    float side = r - rho, cap = h - std::abs(c.y);
    if (side < cap) return {-side - radius, {radial.x * r, c.y, radial.z * r}, radial};
    float s = c.y < 0 ? -1.f : 1.f;
    return {-cap - radius, {c.x, s * h, c.z}, {0, s, 0}};
}

Closest closest_sphere(float r, Vec3 c, float radius) {
    float gap = c.length();
    Vec3 out = gap > 1e-9f ? c / gap : Vec3{0, 1, 0};
    return {gap - r - radius, out * r, out};
}

}  // namespace

Closest closest_to_sphere(const ShapeDef& shape, Vec3 centre, float radius) {
    switch (shape.kind) {
    case ShapeKind::Sphere:
        return closest_sphere(shape.radius, centre, radius);
    case ShapeKind::Cylinder:
        return closest_cylinder(shape.radius, shape.half_height, centre, radius);
    case ShapeKind::Box:
        break;
    }
    return closest_box(shape.half_extents, centre, radius);
}

std::optional<SweepHit> sweep_sphere(const ShapeDef& shape, Vec3 from, Vec3 to, float radius) {
    Closest near = closest_to_sphere(shape, from, radius);
    if (near.distance <= touch_distance) return SweepHit{0, near};
    float length = distance(from, to);
    if (length <= 0) return std::nullopt;
    // Conservative advancement: the centre can always move by the gap without touching,
    // since no point of the collider is nearer than that.
    float t = 0;
    for (int i = 0; i < max_advances; ++i) {
        t += near.distance / length;
        if (t > 1) return std::nullopt;
        near = closest_to_sphere(shape, lerp(from, to, t), radius);
        if (near.distance <= arrive_distance) return SweepHit{t, near};
    }
    return std::nullopt;
}

}  // namespace rf::physics
