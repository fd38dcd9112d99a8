/*
 * Builds the matrices that carry points from model space through the camera to clip space. Vectors
 * are columns, so in a product the right-hand matrix applies first. Several builders set only some
 * elements and rely on a default Mat4 being the identity. The camera faces its rotated +Z, which
 * view_matrix turns into the -Z that perspective expects.
 */
#include "platform/render/view_math.h"

#include <cmath>

namespace rf {

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Vec3 Mat4::transform_point(Vec3 p) const {
    float v[4];
    for (int row = 0; row < 4; ++row) v[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
    // Keeps the division off zero; a tiny w of either sign becomes positive.
    const float w = std::fabs(v[3]) > 1e-12f ? v[3] : 1e-12f;
    return {v[0] / w, v[1] / w, v[2] / w};
}

Vec3 Mat4::transform_direction(Vec3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Mat4 perspective(float vertical_fov_degrees, float aspect, float near_plane, float far_plane) {
    // Dividing by 360 halves the angle as it turns to radians: 90 degrees gives tan 45 = 1, so f
    // is 1.
    const float f = 1.f / std::tan(vertical_fov_degrees * 3.14159265f / 360.f);
    Mat4 p;
    p.m.fill(0);
    p.at(0, 0) = f / (aspect > 0 ? aspect : 1.f);
    p.at(1, 1) = f;
    // After the divide by w, which is -z here, depth runs from -1 at the near plane to 1 at the
    // far one, so the planes must differ.
    p.at(2, 2) = (far_plane + near_plane) / (near_plane - far_plane);
    p.at(2, 3) = 2 * far_plane * near_plane / (near_plane - far_plane);
    p.at(3, 2) = -1;
    return p;
}

Mat4 view_matrix(Vec3 position, Quat rotation) {
    const Vec3 right = rotation.rotate({1, 0, 0});
    const Vec3 up = rotation.rotate({0, 1, 0});
    const Vec3 forward = rotation.rotate({0, 0, 1});
    Mat4 v;
    // Negating only forward mirrors the space, so triangle winding flips between world and view.
    const Vec3 rows[3] = {right, up, -forward};
    for (int r = 0; r < 3; ++r) {
        v.at(r, 0) = rows[r].x;
        v.at(r, 1) = rows[r].y;
        v.at(r, 2) = rows[r].z;
        v.at(r, 3) = -dot(rows[r], position);
    }
    return v;
}

Mat4 rotation_matrix(Quat q) {
    Mat4 r;
    const Vec3 axes[3] = {q.rotate({1, 0, 0}), q.rotate({0, 1, 0}), q.rotate({0, 0, 1})};
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    return r;
}

Mat4 translation(Vec3 t) {
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 scaling(Vec3 s) {
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Mat4 model_matrix(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 r = rotation_matrix(rotation);
    for (int c = 0; c < 3; ++c) {
        // Scaling the columns applies the scale before the rotation, giving translation x rotation
        // x scaling without the full products.
        const float s = c == 0 ? scale.x : c == 1 ? scale.y : scale.z;
        for (int row = 0; row < 3; ++row) r.at(row, c) *= s;
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

// Keeps normals perpendicular under uneven scale: (2, 1, 1) gives a diagonal of 0.5, 1, 1. The
// results are not unit length.
std::array<float, 9> normal_matrix(const Mat4& model) {
    const float a = model.at(0, 0), b = model.at(0, 1), c = model.at(0, 2);
    const float d = model.at(1, 0), e = model.at(1, 1), f = model.at(1, 2);
    const float g = model.at(2, 0), h = model.at(2, 1), i = model.at(2, 2);
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
    const float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    float det = a * A + b * B + c * C;
    if (std::fabs(det) < 1e-20f) det = 1e-20f;
    // The inverse is the adjugate (the cofactors transposed) over det, so its transpose is the
    // cofactor matrix over det; A B C are the cofactors of row 0, stored column by column.
    return {A / det, D / det, G / det, B / det, E / det, H / det, C / det, F / det, I / det};
}

Quat rotation_from_up(Vec3 to) {
    const Vec3 from{0, 1, 0};
    const Vec3 t = to.normalized();
    const float c = dot(from, t);
    // Within about 0.26 degrees of straight up or down the cross product nearly vanishes and gives
    // no reliable axis, so both ends are fixed answers.
    if (c > 0.99999f) return Quat::identity();
    if (c < -0.99999f) return Quat::axis_angle({1, 0, 0}, 3.14159265f);
    return Quat::axis_angle(cross(from, t), std::acos(c));
}

}  // namespace rf
