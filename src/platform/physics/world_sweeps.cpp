// Bullet's own swept collision moves only the dynamic body against still colliders and
// ignores triggers. A paddle is a thin kinematic body, moving or a trigger, so the ball could
// pass through it within one step. These checks follow the pair's relative motion instead.
#include <LinearMath/btTransformUtil.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_sweep.h"
#include "platform/physics/world_impl.h"

namespace rf::physics {
namespace {

// Relative speed along the normal below which a ball against a paddle rides with it.
constexpr float leaving_speed = 1e-3f;
// Reported distance of a touch that is ending: it keeps a touch alive, never begins one.
constexpr float leaving_distance = 1e-3f;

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

            btVector3 linear, angular;
            btTransformUtil::calculateVelocity(paddle_from, paddle_to, dt, linear, angular);
            btVector3 surface = linear + angular.cross(hit->point - paddle_to.getOrigin());
            btScalar approach = (velocity - surface).dot(hit->normal);
            if (approach > leaving_speed) {
                touches.touch(contact(ball, paddle, false, *hit),
                              hit->fraction > 0 ? 0 : leaving_distance);
                continue;
            }
            touches.touch(contact(ball, paddle, false, *hit), 0);
            btVector3 rebound = velocity;
            if (approach < 0) {
                btScalar bounce = ball.rigid->getRestitution() * paddle.rigid->getRestitution();
                rebound -= (1 + bounce) * approach * hit->normal;
            }
            // Bullet would see the ball where it started and the paddle where it ends, possibly
            // already past the ball. Seated against the paddle's end pose, it sees a touch that
            // is leaving (or riding along). After the step the ball is moved to where it really
            // is: the rest of the step spent leaving the paddle from the point of impact.
            btTransform seat = start;
            seat.setOrigin(from.getOrigin().lerp(end.getOrigin(), hit->fraction));
            place(ball, seat);
            ball.rigid->setLinearVelocity(rebound);
            btScalar rest = 1 - hit->fraction;
            ball.seat_shift = (rest * (rebound - surface) - rebound) * dt;
        }
    }
}

void World::Impl::finish_seats() {
    for (auto& body : bodies) {
        if (!body || body->seat_shift.isZero()) continue;
        btTransform pose = body->rigid->getWorldTransform();
        pose.setOrigin(pose.getOrigin() + body->seat_shift);
        body->rigid->setWorldTransform(pose);
        body->rigid->setInterpolationWorldTransform(pose);
        body->motion->setWorldTransform(pose);
        body->seat_shift.setZero();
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
