#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/world_impl.h"

namespace rf::physics {
namespace {

// The layer test replaces Bullet's group/mask filter, which tests both ways.
struct LayerRay : btCollisionWorld::ClosestRayResultCallback {
    LayerRay(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : ClosestRayResultCallback(from, to), mask(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* body = static_cast<const Body*>(object->getUserPointer());
        return body && ((mask >> body->def.layer) & 1u) != 0;
    }

    std::uint32_t mask;
};

}  // namespace

std::optional<RayHit> World::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                     std::uint32_t layer_mask) const {
    Vec3 unit = direction.normalized();
    if (!(max_distance > 0) || unit == Vec3{} || layer_mask == 0) return std::nullopt;
    btVector3 from = to_bt(origin);
    btVector3 to = to_bt(origin + unit * max_distance);
    LayerRay ray(from, to, layer_mask);
    impl_->world->rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    const auto* body = static_cast<const Body*>(ray.m_collisionObject->getUserPointer());
    return RayHit{body->id, from_bt(ray.m_hitPointWorld), from_bt(ray.m_hitNormalWorld.normalized()),
                  ray.m_closestHitFraction * max_distance};
}

}  // namespace rf::physics
