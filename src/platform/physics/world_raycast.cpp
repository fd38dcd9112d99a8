// Raycasts against the exact colliders of the enabled bodies on the mask's layers. The drag
// control casts two rays a frame at a handful of bodies: a walk over them with an exact test
// each is cheaper than Bullet's broadphase walk and convex cast, and exact at edges too.
#include "platform/physics/bullet_convert.h"
#include "platform/physics/shape_ray.h"
#include "platform/physics/world_impl.h"

namespace rf::physics {

std::optional<RayHit> World::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                     std::uint32_t layer_mask) const {
    Vec3 unit = direction.normalized();
    if (!(max_distance > 0) || unit == Vec3{} || layer_mask == 0) return std::nullopt;
    const btVector3 from = to_bt(origin);
    const btVector3 along = to_bt(unit);
    std::optional<RayHit> nearest;
    float reach = max_distance;
    for (const auto& owned : impl_->bodies) {
        const Body& body = *owned;
        if (!body.enabled || ((layer_mask >> body.def.layer) & 1u) == 0) continue;
        const btTransform pose = body.pose();
        const Vec3 local_origin = from_bt(pose.invXform(from));
        const Vec3 local_direction = from_bt(pose.getBasis().transpose() * along);
        auto hit = ray_into_shape(body.def.shape, local_origin, local_direction, reach);
        if (!hit) continue;
        reach = hit->distance;
        nearest = RayHit{body.id, origin + unit * hit->distance, from_bt(pose.getBasis() * to_bt(hit->normal)),
                         hit->distance};
    }
    return nearest;
}

}  // namespace rf::physics
