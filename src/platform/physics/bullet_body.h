#pragma once
// Inside rf_physics only: one body's Bullet objects and the settings they were made from.
#include <cstdint>
#include <cstring>
#include <memory>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btMotionState.h>

#include "platform/physics/body_def.h"
#include "platform/physics/bullet_convert.h"

namespace rf::physics {

/// A kinematic body's target pose, which Bullet reads at the start of each step. Unlike
/// Bullet's default motion state it keeps no graphics offset, so reading and writing it are
/// plain copies (the world reads every kinematic target a few times a step).
class TargetPose final : public btMotionState {
public:
    explicit TargetPose(const btTransform& pose) : pose_(pose) {}
    void getWorldTransform(btTransform& pose) const override { pose = pose_; }
    void setWorldTransform(const btTransform& pose) override {
        pose_ = pose;
        aimed_ = false;
    }
    const btTransform& pose() const { return pose_; }
    /// Sets the target from a position and rotation. The engine hands a kinematic body its
    /// object's pose every step, the same one for all the steps of a frame: the same values
    /// again leave the target as it is without converting them.
    void aim(Vec3 position, Quat rotation) {
        if (aimed_ && std::memcmp(&position, &aimed_position_, sizeof(Vec3)) == 0 &&
            std::memcmp(&rotation, &aimed_rotation_, sizeof(Quat)) == 0)
            return;
        pose_ = to_bt(position, rotation);
        aimed_position_ = position;
        aimed_rotation_ = rotation;
        aimed_ = true;
    }

private:
    btTransform pose_;
    Vec3 aimed_position_;
    Quat aimed_rotation_;
    bool aimed_ = false;   // pose_ is to_bt(aimed_position_, aimed_rotation_)
};

struct Body {
    BodyId id = no_body;
    BodyDef def;  ///< Current settings: the setters keep it up to date.
    std::unique_ptr<btCollisionShape> shape;
    /// The pose last given: a kinematic body's target. Bullet sees it only while the body is
    /// kinematic; it would write every other moving body's pose into it after each step.
    std::unique_ptr<TargetPose> motion;
    std::unique_ptr<btRigidBody> rigid;
    bool enabled = true;
    btVector3 pending_acceleration{0, 0, 0};
    /// Where the body moves from during the coming step: its pose after the last step or
    /// teleport. The swept checks use it to follow paddles that moved by set_pose.
    btTransform swept_from;
    btTransform step_start;  ///< Simulated pose when the current step began.
    /// Counts the times the body was put somewhere (place); `swept_placings` is the count
    /// when swept_from last became the pose, so equal counts mean the body has not moved since.
    std::uint64_t placings = 0;
    std::uint64_t swept_placings = ~std::uint64_t{0};
    /// A still body's box in the world, as of `placings` (world_sweeps.cpp).
    struct WorldBox {
        btVector3 low, high;
        std::uint64_t placings = ~std::uint64_t{0};
    } world_box;
    btVector3 seat_shift{0, 0, 0};  ///< Set by a paddle bounce; applied after the step.
    /// The spin Bullet derives for a kinematic body between two poses with this same rotation
    /// over a step of this length (step_world.cpp); valid when the step is above zero.
    struct HeldTurn {
        btMatrix3x3 basis;
        btScalar step = 0;
        btVector3 spin{0, 0, 0};
    } held_turn;
    /// Where Bullet's prediction at the start of the step put the body, and from what pose and
    /// velocities: when the solver leaves them as they were, the step's own integration would
    /// find the same pose again (step_world.cpp).
    struct Prediction {
        btTransform from, to;
        btVector3 linear, angular;
        btScalar step = 0;
    } prediction;

    bool dynamic() const { return def.mass > 0 && !def.kinematic; }
    /// In Bullet's world: enabled and met by bodies, not by rays alone.
    bool in_bullet() const { return enabled && !def.rays_only; }
    /// A ball that the world sweeps itself (world_sweeps.cpp) instead of leaving it to Bullet.
    bool swept_ball() const {
        return def.continuous && def.shape.kind == ShapeKind::Sphere && dynamic() && !def.trigger;
    }
    /// The body's pose: a kinematic body's target, everything else's simulated pose.
    const btTransform& pose() const { return def.kinematic ? motion->pose() : rigid->getWorldTransform(); }
};

/// Builds a body from its settings (out-of-range values are corrected with an error line).
/// The body is not yet in a Bullet world.
std::unique_ptr<Body> make_body(BodyId id, const BodyDef& def, const btVector3& gravity);

/// Applies mass, static/kinematic/dynamic, trigger, gravity and rotation settings from def.
/// Call while the body is outside the Bullet world: its collision filter depends on them.
void apply_motion_type(Body& body, const btVector3& gravity);

/// Applies def.use_gravity; call after any change of mass.
void apply_gravity(Body& body, const btVector3& gravity);

/// Puts the body at `pose` with no move: simulated pose, kinematic target, interpolation
/// (so no kinematic velocity is derived) and the swept start.
void place(Body& body, const btTransform& pose);

/// Bullet's damping factor for one second from our per-second rate.
float bullet_damping(float per_second);

}  // namespace rf::physics
