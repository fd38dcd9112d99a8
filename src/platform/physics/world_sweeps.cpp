// Bullet's own swept collision moves only the dynamic body against still colliders and
// ignores triggers. A paddle is a thin kinematic body, moving or a trigger, so the ball could
// pass through it within one step. These checks follow the pair's relative motion instead.
#include <LinearMath/btTransformUtil.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_sweep.h"
#include "platform/physics/world_impl.h"

namespace rf::physics {
namespace {

// A seated ball sits this far into the paddle, so the next steps see a touch, not a gap.
constexpr float seat_depth = 0.001f;

bool continuous_mover(const Body& b) {
    return b.enabled && b.dynamic() && b.def.continuous && !b.def.trigger &&
           b.shape->isConvex();
}

const btConvexShape& convex(const Body& b) { return static_cast<const btConvexShape&>(*b.shape); }

Contact contact(const Body& mover, const Body& other, bool trigger, const SweepHit& hit) {
    return Contact{mover.id, other.id, trigger, from_bt(hit.point), from_bt(-hit.normal)};
}

}  // namespace

void World::Impl::meet_moving_paddles(float dt) {
    for (auto& mover : bodies) {
        if (!mover || !continuous_mover(*mover)) continue;
        Body& ball = *mover;
        for (auto& other : bodies) {
            if (!other || other.get() == mover.get() || !other->enabled) continue;
            const Body& paddle = *other;
            if (!paddle.def.kinematic || paddle.def.trigger) continue;

            btTransform start = ball.rigid->getWorldTransform();
            btVector3 velocity = ball.rigid->getLinearVelocity();
            btTransform end = start;
            end.setOrigin(start.getOrigin() + velocity * dt);
            btTransform paddle_from = paddle.swept_from;
            btTransform paddle_to = paddle.pose();
            btTransform from = relative_start(start, paddle_from, paddle_to);
            auto hit = sweep(convex(ball), from, end, *paddle.rigid, paddle_to);
            if (!hit) continue;
            touches.touch(contact(ball, paddle, false, *hit), 0);
            if (hit->fraction <= 0) continue;  // already in touch: Bullet's contact handles it

            btVector3 linear, angular;
            btTransformUtil::calculateVelocity(paddle_from, paddle_to, dt, linear, angular);
            btVector3 surface = linear + angular.cross(hit->point - paddle_to.getOrigin());
            btScalar approach = (velocity - surface).dot(hit->normal);
            if (approach < 0) {
                btScalar bounce = ball.rigid->getRestitution() * paddle.rigid->getRestitution();
                velocity -= (1 + bounce) * approach * hit->normal;
            }
            btTransform seat = start;
            seat.setOrigin(from.getOrigin().lerp(end.getOrigin(), hit->fraction) -
                           hit->normal * seat_depth);
            place(ball, seat);
            ball.rigid->setLinearVelocity(velocity);
        }
    }
}

void World::Impl::sweep_through_triggers() {
    for (auto& mover : bodies) {
        if (!mover || !continuous_mover(*mover)) continue;
        const Body& ball = *mover;
        for (auto& other : bodies) {
            if (!other || other.get() == mover.get() || !other->enabled || !other->def.trigger) {
                continue;
            }
            const Body& zone = *other;
            btTransform zone_to = zone.pose();
            btTransform from = relative_start(ball.step_start, zone.swept_from, zone_to);
            auto hit = sweep(convex(ball), from, ball.rigid->getWorldTransform(), *zone.rigid, zone_to);
            if (hit) touches.touch(contact(ball, zone, true, *hit), 0);
        }
    }
}

}  // namespace rf::physics
