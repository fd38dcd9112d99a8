#pragma once
// 4 x 4 matrices for the renderer, column-major as GL reads them. The game's world is y up with
// +x to the right of a viewer looking along +z; GL's eye space looks along -z, so the view
// matrix mirrors depth, and that mirror is why front faces wind clockwise on screen.
#include <array>

#include "platform/base/math.h"

namespace rf {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};   // m[column * 4 + row]

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
    Mat4 operator*(const Mat4& o) const;
    /// The point after this transform, divided by w.
    Vec3 transform_point(Vec3 p) const;
    Vec3 transform_direction(Vec3 d) const;
    const float* data() const { return m.data(); }
};

/// GL projection for a vertical field of view in degrees and a width / height aspect.
Mat4 perspective(float vertical_fov_degrees, float aspect, float near_plane, float far_plane);
/// World to GL eye space for a camera at `position` turned by `rotation` (it looks along its +z).
Mat4 view_matrix(Vec3 position, Quat rotation);
/// Object to world: scale, then rotate, then move.
Mat4 model_matrix(Vec3 position, Quat rotation, Vec3 scale);
Mat4 translation(Vec3 t);
Mat4 scaling(Vec3 s);
Mat4 rotation_matrix(Quat q);

/// The inverse transpose of the upper 3 x 3 block, column-major, for transforming normals.
std::array<float, 9> normal_matrix(const Mat4& model);

/// The rotation that turns +y onto the unit direction `to` (limbs and posts are cylinders along y).
Quat rotation_from_up(Vec3 to);

}  // namespace rf
