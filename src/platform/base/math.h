#pragma once
// Small vector and rotation types shared by every layer. World frame: y up, x right, z forward.
#include <cmath>

#include "platform/base/portable_math.h"

namespace rf {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    /// Unit vector in the same direction; the zero vector stays zero.
    Vec3 normalized() const { float l = length(); return l > 1e-12f ? *this / l : Vec3{}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

/// Unit quaternion rotation.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr bool operator==(const Quat&) const = default;

    static Quat identity() { return {}; }
    /// Rotation of `radians` about the unit `axis`.
    static Quat axis_angle(Vec3 axis, float radians) {
        Vec3 a = axis.normalized();
        float s = portable::sin(radians * 0.5f);
        return {a.x * s, a.y * s, a.z * s, portable::cos(radians * 0.5f)};
    }
    /// Rotation from Euler angles in degrees, applied z, then x, then y (yaw last).
    static Quat euler_deg(float x_deg, float y_deg, float z_deg) {
        constexpr float k = 3.14159265358979f / 180.f;
        return axis_angle({0, 1, 0}, y_deg * k) * axis_angle({1, 0, 0}, x_deg * k) *
               axis_angle({0, 0, 1}, z_deg * k);
    }

    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = cross(u, v) * 2.f;
        return v + t * w + cross(u, t);
    }
    Quat inverse() const { return {-x, -y, -z, w}; }
    /// Whether this turns nothing (within rounding).
    bool is_identity() const { return std::fabs(x) + std::fabs(y) + std::fabs(z) < 1e-6f; }
    Quat normalized() const {
        float l = std::sqrt(x * x + y * y + z * z + w * w);
        return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
    }
};

}  // namespace rf
