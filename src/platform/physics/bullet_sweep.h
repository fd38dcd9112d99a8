#pragma once
// Inside rf_physics only: the time of first touch of a body moving against another one.
#include <optional>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <LinearMath/btTransform.h>

namespace rf::physics {

struct SweepHit {
    float fraction = 0;  ///< 0 = already touching at the start (within a millimetre).
    btVector3 point;     ///< On the target's surface.
    btVector3 normal;    ///< Unit, from the target towards the moving shape.
};

/// First touch of `moving` travelling from `from` to `to` against `target` held at
/// `target_pose`, or nothing if they stay apart.
std::optional<SweepHit> sweep(const btConvexShape& moving, const btTransform& from,
                              const btTransform& to, const btCollisionObject& target,
                              const btTransform& target_pose);

/// Where a body that starts at `moving_from` starts relative to a target that moves from
/// `target_from` to `target_to`: sweeping from there against the target's end pose follows
/// the pair's relative motion.
inline btTransform relative_start(const btTransform& moving_from, const btTransform& target_from,
                                  const btTransform& target_to) {
    return target_to * target_from.inverse() * moving_from;
}

}  // namespace rf::physics
