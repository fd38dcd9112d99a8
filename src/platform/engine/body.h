#pragma once
// The physics parts of an object: its rigid body (motion) and its collider (shape and
// surface). Both are views on one body of the physics world.
#include "platform/base/math.h"
#include "platform/physics/physics_world.h"

namespace rf {

class GameObject;
class Engine;

class Rigidbody {
public:
    Vec3 velocity() const;
    void set_velocity(Vec3 v);
    /// Instant change of momentum: velocity changes by impulse / mass.
    void add_impulse(Vec3 impulse);
    /// An acceleration applied during the next physics step only, whatever the mass.
    void add_acceleration(Vec3 acceleration);
    bool is_kinematic() const;
    /// Turning dynamic starts the body from its object's transform, so a position set while it
    /// was kinematic (and not yet carried over by a step) is kept.
    void set_kinematic(bool kinematic);
    bool use_gravity() const;
    void set_use_gravity(bool on);
    float mass() const;
    void set_linear_damping(float damping);

private:
    friend struct PhysicsBody;
    friend class Engine;
    physics::World* world_ = nullptr;
    physics::BodyId id_ = 0;
    bool gravity_ = true;
    GameObject* object_ = nullptr;
};

class Collider {
public:
    bool is_trigger() const;
    void set_trigger(bool trigger);
    void set_restitution(float restitution);
    void set_friction(float friction);
    GameObject& object() const { return *object_; }

private:
    friend struct PhysicsBody;
    friend class Engine;
    physics::World* world_ = nullptr;
    physics::BodyId id_ = 0;
    GameObject* object_ = nullptr;
};

/// Describes the body the scene builder gives an object: physics::BodyDesc, whose rotation the
/// game sets itself (contacts never turn an object). A body without mass that is not kinematic
/// is a static collider and has no rigid body.
struct BodyDesc : physics::BodyDesc {
    BodyDesc() { freeze_rotation = true; }
};

struct PhysicsBody {
    physics::BodyId id = 0;
    bool has_rigidbody = false;
    Rigidbody rigidbody;
    Collider collider;
};

/// One contact that began in a physics step, as a receiving object sees it.
struct Collision {
    GameObject* other = nullptr;
    Vec3 point;
    Vec3 normal;   // pointing from the other object toward the receiver
};

struct RaycastHit {
    GameObject* object = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

}  // namespace rf
