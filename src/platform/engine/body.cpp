/*
 * Forwards rigid body and collider calls to the physics world, where id_ picks the body. Motion
 * and surface values live in that world; the gravity setting is also kept here, and use_gravity()
 * answers from that copy. world_ is used unchecked, so it must be set before these calls.
 */
#include "platform/engine/body.h"

#include "platform/engine/object.h"

namespace rf {

Vec3 Rigidbody::velocity() const { return world_->velocity(id_); }
void Rigidbody::set_velocity(Vec3 v) { world_->set_velocity(id_, v); }
void Rigidbody::add_impulse(Vec3 impulse) { world_->add_impulse(id_, impulse); }
void Rigidbody::add_acceleration(Vec3 a) { world_->add_acceleration(id_, a); }
bool Rigidbody::is_kinematic() const { return world_->is_kinematic(id_); }
void Rigidbody::set_kinematic(bool kinematic) {
    // A kinematic body reaches its object's transform only at the next step; hand it over now.
    if (!kinematic && object_ && world_->is_kinematic(id_))
        world_->set_pose(id_, object_->position(), object_->rotation());
    // Comes after the pose is handed over, because the test above needs the body's old kinematic
    // state.
    world_->set_kinematic(id_, kinematic);
}
bool Rigidbody::use_gravity() const { return gravity_; }
void Rigidbody::set_use_gravity(bool on) {
    gravity_ = on;
    world_->set_use_gravity(id_, on);
}
float Rigidbody::mass() const { return world_->mass(id_); }
void Rigidbody::set_linear_damping(float d) { world_->set_linear_damping(id_, d); }

bool Collider::is_trigger() const { return world_->is_trigger(id_); }
void Collider::set_trigger(bool trigger) { world_->set_trigger(id_, trigger); }
void Collider::set_restitution(float r) { world_->set_restitution(id_, r); }
void Collider::set_friction(float f) { world_->set_friction(id_, f); }

}  // namespace rf
