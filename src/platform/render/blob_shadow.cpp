#include "platform/render/blob_shadow.h"

#include <algorithm>
#include <cmath>

namespace rf {
namespace {

/// Distance along the downward ray from `from` to where it enters the box; none when it
/// misses or starts inside.
std::optional<float> enter_from_above(Vec3 from, const ShadowReceiver& box, Vec3& normal) {
    const Quat to_local = box.rotation.inverse();
    const Vec3 o = to_local.rotate(from - box.centre);
    const Vec3 d = to_local.rotate({0, -1, 0});
    float t_near = -1e30f, t_far = 1e30f;
    int near_axis = 1;
    const float origin[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z};
    const float half[3] = {box.half_size.x, box.half_size.y, box.half_size.z};
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(dir[a]) < 1e-8f) {
            if (origin[a] < -half[a] || origin[a] > half[a]) return std::nullopt;
            continue;
        }
        float t0 = (-half[a] - origin[a]) / dir[a], t1 = (half[a] - origin[a]) / dir[a];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > t_near) {
            t_near = t0;
            near_axis = a;
        }
        t_far = std::min(t_far, t1);
    }
    if (t_near > t_far || t_near < 0) return std::nullopt;
    Vec3 local_n{0, 0, 0};
    const float sign = dir[near_axis] > 0 ? -1.f : 1.f;
    if (near_axis == 0) local_n.x = sign;
    else if (near_axis == 1) local_n.y = sign;
    else local_n.z = sign;
    normal = box.rotation.rotate(local_n);
    return t_near;
}

}  // namespace

std::optional<BlobShadow> blob_shadow(Vec3 centre, float radius, const std::vector<ShadowReceiver>& receivers,
                                      float floor_y) {
    float best = centre.y - floor_y;
    Vec3 normal{0, 1, 0};
    for (const auto& box : receivers) {
        Vec3 n;
        if (auto t = enter_from_above(centre, box, n); t && *t < best && n.y > 0.5f) {
            best = *t;
            normal = n;
        }
    }
    if (best < 0) return std::nullopt;
    // Height above the surface, from the ball's underside.
    const float height = std::max(best - radius, 0.f);
    BlobShadow s;
    s.point = centre - Vec3{0, best, 0};
    s.normal = normal;
    // The disc fades to its rim, so its dark middle is about a third of its radius: at rest on
    // the table that middle is as wide as the ball, and over the floor it is still plain to see.
    s.radius = radius * (3.2f + height * 2.4f);
    s.opacity = std::clamp(0.9f / (1 + height * 0.7f), 0.35f, 0.9f);
    return s;
}

}  // namespace rf
