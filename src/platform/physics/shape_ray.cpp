/*
 * Solves for the first point where a ray meets a box, sphere or upright cylinder centred at the
 * origin, with one routine for each kind. The direction must have unit length, since the ray
 * parameter is returned as the distance and the sphere's equation is shortened by it.
 */
#include "platform/physics/shape_ray.h"

#include <cmath>

namespace rf::physics {
namespace {

// The cylinder compares this with a squared length, so there it means a sideways part of about
// 1e-6.
constexpr float parallel = 1e-12f;

float axis(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

Vec3 axis_normal(int i, float sign) {
    Vec3 n;
    (i == 0 ? n.x : i == 1 ? n.y : n.z) = sign;
    return n;
}

// Clips the ray to the slab between each pair of faces; it is in the box from the last entry to
// the first exit. With half extents of 1, a ray from x = -3 along +x enters at 2 and leaves at 4.
std::optional<ShapeRayHit> ray_box(Vec3 h, Vec3 o, Vec3 d, float max_distance) {
    float enter = -INFINITY, leave = INFINITY;
    Vec3 normal;
    for (int i = 0; i < 3; ++i) {
        const float oi = axis(o, i), di = axis(d, i), hi = axis(h, i);
        if (std::fabs(di) < parallel) {
            if (oi < -hi || oi > hi) return std::nullopt;
            continue;
        }
        float near = (-hi - oi) / di, far = (hi - oi) / di;
        // A ray going up the axis enters by the low face, whose normal is negative; going down,
        // near and far swap and it is the high face.
        float sign = -1;
        if (near > far) {
            std::swap(near, far);
            sign = 1;
        }
        if (near > enter) {
            enter = near;
            normal = axis_normal(i, sign);
        }
        if (far < leave) leave = far;
        if (enter > leave) return std::nullopt;
    }
    // A negative entry means the ray starts inside or the box lies behind it.
    if (enter < 0 || enter > max_distance) return std::nullopt;
    return ShapeRayHit{enter, normal};
}

std::optional<ShapeRayHit> ray_sphere(float r, Vec3 o, Vec3 d, float max_distance) {
    const float b = dot(o, d);
    const float c = dot(o, o) - r * r;
    if (c < 0) return std::nullopt;  // starts inside
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    // The smaller root of t² + 2bt + c = 0. For radius 1, from z = -3 along +z: b = -3, c = 8,
    // disc = 1, so t = 2.
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > max_distance) return std::nullopt;
    return ShapeRayHit{t, (o + d * t) / r};
}

std::optional<ShapeRayHit> ray_cylinder(float r, float h, Vec3 o, Vec3 d, float max_distance) {
    const bool inside_side = o.x * o.x + o.z * o.z <= r * r;
    const bool inside_caps = std::fabs(o.y) <= h;
    if (inside_side && inside_caps) return std::nullopt;
    std::optional<ShapeRayHit> best;
    auto offer = [&](float t, Vec3 normal) {
        if (t >= 0 && t <= max_distance && (!best || t < best->distance)) best = ShapeRayHit{t, normal};
    };
    // The round side: entering the infinite cylinder, within the caps' height.
    const float a = d.x * d.x + d.z * d.z;
    if (a > parallel) {
        const float b = o.x * d.x + o.z * d.z;
        const float c = o.x * o.x + o.z * o.z - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0) {
            // From above or below a cap and within the radius, this root is not positive, and the
            // cap test finds the entry instead.
            const float t = (-b - std::sqrt(disc)) / a;
            const Vec3 p = o + d * t;
            if (std::fabs(p.y) <= h) offer(t, Vec3{p.x / r, 0, p.z / r});
        }
    }
    // The caps: crossing the plane of the nearer one within the radius.
    if (std::fabs(d.y) > parallel && !inside_caps) {
        // Only the cap on the origin's side can be an entry. With h = 0.5, a ray straight down
        // from y = 2 meets it at t = 1.5; one going away gets a negative t, which offer() drops.
        const float sign = o.y > 0 ? 1.f : -1.f;
        const float t = (sign * h - o.y) / d.y;
        const Vec3 p = o + d * t;
        if (p.x * p.x + p.z * p.z <= r * r) offer(t, Vec3{0, sign, 0});
    }
    return best;
}

}  // namespace

std::optional<ShapeRayHit> ray_into_shape(const ShapeDef& shape, Vec3 origin, Vec3 direction, float max_distance) {
    switch (shape.kind) {
    case ShapeKind::Sphere: return ray_sphere(shape.radius, origin, direction, max_distance);
    case ShapeKind::Cylinder: return ray_cylinder(shape.radius, shape.half_height, origin, direction, max_distance);
    case ShapeKind::Box: break;
    }
    return ray_box(shape.half_extents, origin, direction, max_distance);
}

}  // namespace rf::physics
