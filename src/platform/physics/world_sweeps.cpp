// The ball against thin colliders. Bullet's discrete test meets the ball where it starts a
// step with a kinematic paddle where it ends it (possibly past the ball), and its swept test
// moves only the ball against still colliders, ignores triggers, and takes the bounce off the
// table. So Bullet never pairs a continuous ball with a kinematic body (see join) nor sweeps
// it, and these checks follow each pair's relative motion exactly instead: before the step
// against kinematic solids, and against still ones that the step would carry it past the face
// it hits or right through (the ball bounces off them); after the step against every trigger
// (the touch is reported even when the ball went right through it).
#include <algorithm>

#include <LinearMath/btTransformUtil.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/quiet_step_check.h"
#include "platform/physics/sphere_sweep.h"
#include "platform/physics/world_impl.h"

namespace rf::physics {
namespace {

// Relative speed along the normal below which a ball against a paddle rides with it.
constexpr float leaving_speed = 1e-3f;
// Reported distance of a touch that is ending: it keeps a touch alive, never begins one.
constexpr float leaving_distance = touch_distance;

/// Half the size of the box around a collider in its own frame.
Vec3 local_bounds(const ShapeDef& s) {
    switch (s.kind) {
    case ShapeKind::Sphere: return {s.radius, s.radius, s.radius};
    case ShapeKind::Cylinder: return {s.radius, s.half_height, s.radius};
    case ShapeKind::Box: break;
    }
    return s.half_extents;
}

/// Whether a ball whose centre moves from `from` to `to` (in the collider's frame) can come
/// within touching distance of it: the box around the path against the box around the collider.
/// Most pairs are far apart in most steps; only the rest get the exact sweep.
bool path_near_shape(const ShapeDef& shape, Vec3 from, Vec3 to, float radius) {
    const Vec3 half = local_bounds(shape);
    const float reach = radius + 2 * touch_distance;
    auto apart = [reach](float a, float b, float h) { return std::min(a, b) > h + reach || std::max(a, b) < -h - reach; };
    return !(apart(from.x, to.x, half.x) || apart(from.y, to.y, half.y) || apart(from.z, to.z, half.z));
}

// Room left around a still collider's box in the world before a ball's path is passed over
// without the exact test: far more than the rounding of the exact test's own box check.
constexpr float world_box_slack = 0.01f;

/// Whether a ball whose centre moves from `from` to `to` (in the world) stays so far from a
/// still collider that neither the box check nor the sweep in the collider's frame could meet
/// it. Only for bodies that have not moved since their last step (from and to poses alike);
/// anything else, and anything near, gets the exact test.
bool far_from_still(Body& still, const btVector3& from, const btVector3& to, float radius) {
    if (still.dynamic() || still.def.kinematic || still.swept_placings != still.placings) return false;
    Body::WorldBox& box = still.world_box;
    if (box.placings != still.placings) {
        const btTransform& pose = still.rigid->getWorldTransform();
        const btVector3 half = pose.getBasis().absolute() * to_bt(local_bounds(still.def.shape));
        box = {pose.getOrigin() - half, pose.getOrigin() + half, still.placings};
    }
    const float reach = radius + 2 * touch_distance + world_box_slack;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::min(from[axis], to[axis]) > box.high[axis] + reach) return true;
        if (std::max(from[axis], to[axis]) < box.low[axis] - reach) return true;
    }
    return false;
}

/// A ball's touch with a collider that moves from `target_from` to `target_to` while the
/// ball's centre moves from `ball_from` to `ball_to`, in world coordinates.
struct PairHit {
    float fraction = 0;
    btVector3 centre;  ///< The ball's centre at the touch, relative to the collider's end pose.
    btVector3 point;
    btVector3 normal;  ///< From the collider towards the ball.
};

std::optional<PairHit> sweep_pair(const Body& ball, const btVector3& ball_from,
                                  const btVector3& ball_to, const Body& target,
                                  const btTransform& target_from, const btTransform& target_to) {
    Vec3 from = from_bt(target_from.invXform(ball_from));
    Vec3 to = from_bt(target_to.invXform(ball_to));
    const float radius = ball.def.shape.radius;
    if (!path_near_shape(target.def.shape, from, to, radius)) return std::nullopt;
    auto hit = sweep_sphere(target.def.shape, from, to, radius);
    if (!hit) return std::nullopt;
    return PairHit{hit->fraction, target_to * to_bt(lerp(from, to, hit->fraction)),
                   target_to * to_bt(hit->touch.point),
                   target_to.getBasis() * to_bt(hit->touch.normal)};
}

Contact contact(const Body& ball, const Body& other, bool trigger, const PairHit& hit) {
    return Contact{ball.id, other.id, trigger, from_bt(hit.point), from_bt(-hit.normal)};
}

}  // namespace

void World::Impl::meet_solids(float dt) {
    for (Body* mover : lists.balls) {
        Body& ball = *mover;
        for (Body* other : lists.solids) {
            const Body& solid = *other;

            btVector3 start = ball.rigid->getWorldTransform().getOrigin();
            btVector3 velocity = ball.rigid->getLinearVelocity();
            btVector3 end = start + velocity * dt;
            const bool far = far_from_still(*other, start, end, ball.def.shape.radius);
            if (far && !quiet_step_check()) {
                count_far_pass(false);
                continue;
            }
            btTransform solid_from = solid.swept_from;
            btTransform solid_to = solid.pose();
            auto hit = sweep_pair(ball, start, end, solid, solid_from, solid_to);
            if (far) count_far_pass(hit.has_value());
            if (!hit || far) continue;

            btVector3 linear, angular;
            btTransformUtil::calculateVelocity(solid_from, solid_to, dt, linear, angular);
            btVector3 surface = linear + angular.cross(hit->point - solid_to.getOrigin());
            btScalar approach = (velocity - surface).dot(hit->normal);
            if (!solid.def.kinematic) {
                // Bullet bounces the ball off still colliders well (with friction) when the
                // step ends with the ball sunk in through the face it hit, its centre still
                // outside. A fast ball or a thin wall can leave it past that, or right through.
                Vec3 end_local = from_bt(solid_to.invXform(end));
                float radius = ball.def.shape.radius;
                Closest sunk = closest_to_sphere(solid.def.shape, end_local, radius);
                btVector3 sunk_normal = solid_to.getBasis() * to_bt(sunk.normal);
                if (sunk.distance > -radius && sunk.distance <= touch_distance &&
                    sunk_normal.dot(hit->normal) > 0) {
                    continue;
                }
            }
            if (approach > leaving_speed) {
                touches.touch(contact(ball, solid, false, *hit),
                              hit->fraction > 0 ? 0 : leaving_distance);
                continue;
            }
            touches.touch(contact(ball, solid, false, *hit), 0);
            btVector3 rebound = velocity;
            if (approach < 0) {
                btScalar bounce = ball.rigid->getRestitution() * solid.rigid->getRestitution();
                rebound -= (1 + bounce) * approach * hit->normal;
            }
            // Seated against the collider's end pose, Bullet's step moves the ball on from it.
            // After the step the ball is moved back to where it really is: the rest of the step
            // spent leaving the collider from the point of impact (or riding along with it).
            btTransform seat = ball.rigid->getWorldTransform();
            seat.setOrigin(hit->centre);
            place(ball, seat);
            ball.rigid->setLinearVelocity(rebound);
            btScalar rest = 1 - hit->fraction;
            ball.seat_shift = (rest * (rebound - surface) - rebound) * dt;
        }
    }
}

void World::Impl::finish_seats() {
    for (Body* body : lists.balls) {
        if (body->seat_shift.isZero()) continue;
        btTransform pose = body->rigid->getWorldTransform();
        pose.setOrigin(pose.getOrigin() + body->seat_shift);
        body->rigid->setWorldTransform(pose);
        body->rigid->setInterpolationWorldTransform(pose);
        body->motion->setWorldTransform(pose);
        body->seat_shift.setZero();
    }
}

void World::Impl::sweep_through_triggers() {
    for (const Body* mover : lists.balls) {
        const Body& ball = *mover;
        for (Body* other : lists.triggers) {
            const Body& zone = *other;
            const bool far = far_from_still(*other, ball.step_start.getOrigin(),
                                            ball.rigid->getWorldTransform().getOrigin(), ball.def.shape.radius);
            if (far && !quiet_step_check()) {
                count_far_pass(false);
                continue;
            }
            auto hit = sweep_pair(ball, ball.step_start.getOrigin(),
                                  ball.rigid->getWorldTransform().getOrigin(), zone,
                                  zone.swept_from, zone.pose());
            if (far) count_far_pass(hit.has_value());
            if (hit && !far) touches.touch(contact(ball, zone, true, *hit), 0);
        }
    }
}

}  // namespace rf::physics
