/*
 * Finds where a convex shape travelling between two poses first touches a collider held still,
 * with a cheap box test first and Bullet's own convex cast only when the boxes meet.
 */
#include "platform/physics/bullet_sweep.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <LinearMath/btAabbUtil2.h>

namespace rf::physics {

std::optional<SweepHit> sweep(const btConvexShape& moving, const btTransform& from,
                              const btTransform& to, const btCollisionObject& target,
                              const btTransform& target_pose) {
    btVector3 moving_min, moving_max, end_min, end_max, target_min, target_max;
    moving.getAabb(from, moving_min, moving_max);
    moving.getAabb(to, end_min, end_max);
    // Grow the start box to take in the end box: a sphere of radius 0.5 going from x = 0 to x = 3
    // gets -0.5 to 3.5 along x.
    moving_min.setMin(end_min);
    moving_max.setMax(end_max);
    target.getCollisionShape()->getAabb(target_pose, target_min, target_max);
    if (!TestAabbAgainstAabb2(moving_min, moving_max, target_min, target_max)) return std::nullopt;

    btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
    // Bullet's query API takes a mutable object but only reads it.
    btCollisionWorld::objectQuerySingle(&moving, from, to, const_cast<btCollisionObject*>(&target),
                                        target.getCollisionShape(), target_pose, result, 0);
    if (!result.hasHit()) return std::nullopt;

    SweepHit hit;
    hit.fraction = result.m_closestHitFraction;
    hit.point = result.m_hitPointWorld;
    // Point the normal at the moving shape's centre at the touch, whatever Bullet's convention.
    btVector3 centre = from.getOrigin().lerp(to.getOrigin(), hit.fraction);
    hit.normal = result.m_hitNormalWorld.normalized();
    // A normal pointing away from that centre has a negative dot product and is turned round, so
    // callers can rely on one direction.
    if (hit.normal.dot(centre - hit.point) < 0) hit.normal = -hit.normal;
    return hit;
}

}  // namespace rf::physics
