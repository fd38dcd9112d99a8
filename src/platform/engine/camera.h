#pragma once
// A perspective camera. The scene's main camera is the active object tagged "MainCamera"
// that carries one; it turns a window point into a ray into the world.
#include "platform/engine/component.h"
#include "platform/base/math.h"

namespace rf {

struct Ray {
    Vec3 origin;
    Vec3 direction;   // unit length
};

class Camera : public Component {
public:
    float vertical_fov_degrees = 50;
    float near_plane = 0.05f;
    float far_plane = 100;

    /// The ray through window pixel (x, y), origin top-left, for a window of width x height.
    Ray screen_point_to_ray(float x, float y, float width, float height) const;
    /// The same ray as this camera would cast standing at `position`, turned by `rotation`.
    Ray screen_point_to_ray_from(Vec3 position, Quat rotation, float x, float y, float width, float height) const;
    /// The window pixel where `world` appears; z of the result is the depth along forward.
    Vec3 world_to_screen_point(Vec3 world, float width, float height) const;

private:
    /// tan(fov / 2) and the axes of the last rotation asked about, kept while they stay the
    /// same: the drag control and the bot cast many rays a frame from one resting pose.
    float tan_half_fov() const;
    struct Axes {
        Vec3 forward, right, up;
    };
    const Axes& axes(Quat rotation) const;
    mutable float tan_fov_degrees_ = 0;
    mutable float tan_half_ = 0;
    mutable bool tan_known_ = false;
    mutable Quat axes_rotation_;
    mutable Axes axes_{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
    mutable bool axes_known_ = false;
};

}  // namespace rf
