/*
 * Turns calls made with body ids into changes on the Bullet objects behind them. A call that takes
 * an id looks its Body up in the shared Impl and does nothing, or returns a default value, when
 * there is none. Settings are written to the body's def as well as to Bullet, since pose(),
 * dynamic() and in_bullet() decide from def. Kinematic targets and accelerations given between
 * steps wait for step(), after which began() gives the new touches.
 */
#include "platform/physics/physics_world.h"

#include <cmath>
#include <limits>

#include "platform/base/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/world_impl.h"

namespace rf::physics {

// Impl is a complete type here, which unique_ptr needs to destroy it. A moved-from World holds
// none, so it may only be assigned to or destroyed.
World::World(Vec3 gravity) : impl_(std::make_unique<Impl>(gravity)) {}
World::~World() = default;
World::World(World&&) noexcept = default;
World& World::operator=(World&&) noexcept = default;

BodyId World::add(const BodyDef& def) {
    if (impl_->last_id == std::numeric_limits<BodyId>::max()) {
        log_error("physics: the world has handed out every body id; the body is not added");
        return no_body;
    }
    const BodyId id = ++impl_->last_id;
    auto body = make_body(id, def, impl_->gravity);
    impl_->join(*body);
    impl_->bodies.push_back(std::move(body));  // ids only grow, so the list stays in id order
    impl_->mark_changed();
    return id;
}

void World::remove(BodyId id) {
    Body* b = impl_->find(id);
    if (!b) return;
    // Bullet's world keeps a plain pointer to the rigid body, so it has to let go before the erase
    // below frees it. A disabled or rays-only body is not in there.
    if (b->in_bullet()) impl_->world->removeRigidBody(b->rigid.get());
    impl_->touches.forget(id);
    std::erase_if(impl_->bodies, [b](const std::unique_ptr<Body>& owned) { return owned.get() == b; });
    impl_->mark_changed();
}

void World::set_enabled(BodyId id, bool enabled) {
    Body* b = impl_->find(id);
    if (!b || b->enabled == enabled) return;
    b->enabled = enabled;
    impl_->mark_changed();
    if (enabled) {
        // Back where it was last put, with no move across the time it was away.
        place(*b, b->pose());
        impl_->join(*b);
    } else {
        // enabled is already false here, so in_bullet() would say no; only rays_only still tells
        // whether the body was in Bullet's world.
        if (!b->def.rays_only) impl_->world->removeRigidBody(b->rigid.get());
        impl_->touches.forget(id);
        // Acceleration gathered before this must not wait for the body's return.
        b->pending_acceleration.setZero();
    }
}

bool World::is_enabled(BodyId id) const {
    const Body* b = impl_->find(id);
    return b && b->enabled;
}

Vec3 World::position(BodyId id) const {
    const Body* b = impl_->find(id);
    return b ? from_bt(b->pose().getOrigin()) : Vec3{};
}

Quat World::rotation(BodyId id) const {
    const Body* b = impl_->find(id);
    return b ? from_bt(b->pose().getRotation()) : Quat{};
}

World::Pose World::pose(BodyId id) const {
    const Body* b = impl_->find(id);
    if (!b) return {};
    const btTransform t = b->pose();
    return {from_bt(t.getOrigin()), from_bt(t.getRotation())};
}

void World::set_pose(BodyId id, Vec3 position, Quat rotation) {
    Body* b = impl_->find(id);
    if (!b) return;
    if (b->def.kinematic) {
        // Only the target changes; the simulated pose waits for the step, though position()
        // already reads the target.
        b->motion->aim(position, rotation);
        return;
    }
    btTransform pose = to_bt(position, rotation);
    // place() starts the sweep afresh at the new pose, so the old start is saved. A trigger moved
    // from x = 0 to 2 and then to 5 before a step still has 0 as its start.
    btTransform swept_from = b->swept_from;
    place(*b, pose);
    if (b->def.trigger) b->swept_from = swept_from;  // its move is swept in the next step
    if (b->in_bullet()) impl_->world->updateSingleAabb(b->rigid.get());
}

void World::teleport(BodyId id, Vec3 position, Quat rotation) {
    Body* b = impl_->find(id);
    if (!b) return;
    place(*b, to_bt(position, rotation));
    if (b->in_bullet()) impl_->world->updateSingleAabb(b->rigid.get());
}

Vec3 World::velocity(BodyId id) const {
    const Body* b = impl_->find(id);
    return b ? from_bt(b->rigid->getLinearVelocity()) : Vec3{};
}

void World::set_velocity(BodyId id, Vec3 velocity) {
    Body* b = impl_->find(id);
    if (b && b->dynamic()) b->rigid->setLinearVelocity(to_bt(velocity));
}

void World::add_impulse(BodyId id, Vec3 impulse) {
    Body* b = impl_->find(id);
    if (b && b->dynamic()) b->rigid->applyCentralImpulse(to_bt(impulse));
}

void World::add_acceleration(BodyId id, Vec3 acceleration) {
    Body* b = impl_->find(id);
    if (b && b->enabled && b->dynamic()) b->pending_acceleration += to_bt(acceleration);
}

void World::set_kinematic(BodyId id, bool kinematic) {
    Body* b = impl_->find(id);
    if (!b || b->def.kinematic == kinematic) return;
    // Either way the body starts from the pose it was last given, with no derived jump.
    btTransform pose = b->pose();
    btVector3 velocity = b->rigid->getLinearVelocity();
    // The pose had to be read before this, because pose() picks the target or the simulated pose
    // by this flag. With the target at x = 3 and the simulated pose at 2.5, a body leaving
    // kinematic would otherwise start from 2.5.
    b->def.kinematic = kinematic;
    impl_->rejoin(*b, true);
    impl_->mark_changed();
    place(*b, pose);
    // A body of mass 0 that stops being kinematic is static, so it gets no velocity back.
    if (b->dynamic()) b->rigid->setLinearVelocity(velocity);
    b->pending_acceleration.setZero();
}

void World::set_trigger(BodyId id, bool trigger) {
    Body* b = impl_->find(id);
    if (!b || b->def.trigger == trigger) return;
    b->def.trigger = trigger;
    int flags = b->rigid->getCollisionFlags();
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b->rigid->setCollisionFlags(flags);
    impl_->rejoin(*b, false);  // a ball's collision filter depends on it
    impl_->mark_changed();
}

void World::set_use_gravity(BodyId id, bool use_gravity) {
    Body* b = impl_->find(id);
    if (!b || b->def.use_gravity == use_gravity) return;
    b->def.use_gravity = use_gravity;
    apply_gravity(*b, impl_->gravity);
}

void World::set_restitution(BodyId id, float restitution) {
    Body* b = impl_->find(id);
    if (!b) return;
    b->def.restitution = restitution;
    b->rigid->setRestitution(restitution);
}

void World::set_friction(BodyId id, float friction) {
    Body* b = impl_->find(id);
    if (!b) return;
    b->def.friction = friction;
    b->rigid->setFriction(friction);
}

void World::set_linear_damping(BodyId id, float per_second) {
    Body* b = impl_->find(id);
    if (!b) return;
    b->def.linear_damping = per_second;
    // Bullet sets both dampings in one call, so the angular one is worked out again from def to
    // keep it.
    b->rigid->setDamping(bullet_damping(per_second), bullet_damping(b->def.angular_damping));
}

bool World::is_kinematic(BodyId id) const {
    const Body* b = impl_->find(id);
    return b && b->def.kinematic;
}

std::uint64_t World::bodies_version() const { return impl_->version; }

bool World::is_trigger(BodyId id) const {
    const Body* b = impl_->find(id);
    return b && b->def.trigger;
}

float World::mass(BodyId id) const {
    const Body* b = impl_->find(id);
    return b ? b->def.mass : 0.f;
}

std::uint64_t World::user(BodyId id) const {
    const Body* b = impl_->find(id);
    return b ? b->def.user : 0;
}

void World::step(float dt) {
    // Written as a negated test so that NaN is turned away too. A skipped step leaves began() as
    // it was.
    if (!(dt > 0) || !std::isfinite(dt)) {
        log_error("physics: a step needs a positive time; the step is skipped");
        return;
    }
    impl_->step(dt);
}

const std::vector<Contact>& World::began() const { return impl_->touches.began(); }

}  // namespace rf::physics
