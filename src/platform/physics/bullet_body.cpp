#include "platform/physics/bullet_body.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/base/log.h"
#include "platform/physics/bullet_convert.h"

namespace rf::physics {
namespace {

// Bullet rounds box and cylinder edges by their margin and keeps it inside the extents.
// Its 4 cm default would swallow a 2 cm paddle, so thin shapes get a thin margin.
constexpr float max_margin = 0.01f;
constexpr float margin_share = 0.2f;
constexpr float min_size = 0.001f;

float checked_size(float value, const char* what) {
    if (std::isfinite(value) && value >= min_size) return value;
    log_error(std::string("physics: ") + what + " must be at least 1 mm; using 1 mm");
    return min_size;
}

BodyDef checked(BodyDef def) {
    auto& s = def.shape;
    if (s.kind == ShapeKind::Box) {
        s.half_extents = {checked_size(s.half_extents.x, "half_extents.x"),
                          checked_size(s.half_extents.y, "half_extents.y"),
                          checked_size(s.half_extents.z, "half_extents.z")};
    } else {
        s.radius = checked_size(s.radius, "radius");
    }
    if (s.kind == ShapeKind::Cylinder) s.half_height = checked_size(s.half_height, "half_height");
    if (!(def.mass >= 0) || !std::isfinite(def.mass)) {
        log_error("physics: mass must be 0 or more; the body is static");
        def.mass = 0;
    }
    if (def.layer < 0 || def.layer > 31) {
        log_error("physics: layer " + std::to_string(def.layer) + " is outside 0..31; using 0");
        def.layer = 0;
    }
    return def;
}

std::unique_ptr<btCollisionShape> make_shape(const ShapeDef& s) {
    switch (s.kind) {
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(s.radius);
    case ShapeKind::Cylinder: {
        auto shape = std::make_unique<btCylinderShape>(btVector3(s.radius, s.half_height, s.radius));
        shape->setMargin(std::min(max_margin, margin_share * std::min(s.radius, s.half_height)));
        return shape;
    }
    case ShapeKind::Box:
        break;
    }
    auto shape = std::make_unique<btBoxShape>(to_bt(s.half_extents));
    float smallest = std::min({s.half_extents.x, s.half_extents.y, s.half_extents.z});
    shape->setMargin(std::min(max_margin, margin_share * smallest));
    return shape;
}

}  // namespace

float bullet_damping(float per_second) {
    if (!(per_second > 0)) return 0;
    return 1.f - std::exp(-per_second);
}

std::unique_ptr<Body> make_body(BodyId id, const BodyDef& raw, const btVector3& gravity) {
    auto body = std::make_unique<Body>();
    body->id = id;
    body->def = checked(raw);
    const BodyDef& def = body->def;
    body->shape = make_shape(def.shape);
    btTransform start = to_bt(def.position, def.rotation);
    body->motion = std::make_unique<TargetPose>(start);
    btRigidBody::btRigidBodyConstructionInfo info(0, body->motion.get(), body->shape.get());
    body->rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& r = *body->rigid;
    r.setUserPointer(body.get());
    r.setRestitution(def.restitution);
    r.setFriction(def.friction);
    r.setDamping(bullet_damping(def.linear_damping), bullet_damping(def.angular_damping));
    // Bullet keeps contact points a little before a real touch (about 1 mm for the ball) and
    // solves them as "will touch within the step", which takes speed off the bounce (and
    // kills low ones) depending on where the ball happened to be. Only touching points are
    // solved; the others still keep a touch alive (touch_tracker.h).
    r.setContactProcessingThreshold(0);
    // A sphere's spin feels no gyroscopic torque: the solver's implicit correction for it
    // would only cost time on the ball every step.
    if (def.shape.kind == ShapeKind::Sphere) r.setFlags(r.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    // No Bullet CCD even for continuous bodies: its swept contacts take the bounce off the
    // table. The world's own sweeps guard the ball instead (world_sweeps.cpp).
    apply_motion_type(*body, gravity);
    place(*body, start);
    return body;
}

void apply_motion_type(Body& body, const btVector3& gravity) {
    const BodyDef& def = body.def;
    btRigidBody& r = *body.rigid;
    if (body.dynamic()) {
        btVector3 inertia(0, 0, 0);
        body.shape->calculateLocalInertia(def.mass, inertia);
        r.setMassProps(def.mass, inertia);
    } else {
        r.setMassProps(0, btVector3(0, 0, 0));
    }
    r.updateInertiaTensor();
    // setMassProps marks every massless body static; a kinematic one must not be.
    int flags = r.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                          btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (def.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else if (!body.dynamic()) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (def.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.setCollisionFlags(flags);

    // Nothing that moves may fall asleep: a ball at rest must still report its touches. Still
    // bodies sleep, so a step leaves their bounds alone (they are refreshed when one is moved);
    // a moving body meets them all the same.
    r.forceActivationState(def.kinematic || body.dynamic() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Only a kinematic body's target comes from the motion state; handing it over keeps the
    // body where it is.
    if (def.kinematic) body.motion->setWorldTransform(r.getWorldTransform());
    r.setMotionState(def.kinematic ? body.motion.get() : nullptr);
    r.setAngularFactor(def.freeze_rotation ? 0.f : 1.f);
    apply_gravity(body, gravity);
    if (!body.dynamic()) {
        r.setAngularVelocity(btVector3(0, 0, 0));
        if (!def.kinematic) r.setLinearVelocity(btVector3(0, 0, 0));
    }
}

void apply_gravity(Body& body, const btVector3& gravity) {
    btRigidBody& r = *body.rigid;
    // Bullet keeps gravity as a force on the body, so this follows any change of mass.
    if (body.def.use_gravity) {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(gravity);
    } else {
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
    }
}

void place(Body& body, const btTransform& pose) {
    btRigidBody& r = *body.rigid;
    r.setWorldTransform(pose);
    r.setInterpolationWorldTransform(pose);
    body.motion->setWorldTransform(pose);
    body.swept_from = pose;
    ++body.placings;
}

}  // namespace rf::physics
