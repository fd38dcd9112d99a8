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
};

}  // namespace rf
