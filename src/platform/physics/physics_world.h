#pragma once
// A rigid-body world stepped by the engine's fixed step. Bodies are addressed by handles;
// the engine maps them to its objects through `user`.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/math.h"
#include "platform/physics/body_def.h"
#include "platform/physics/contact.h"

namespace rf::physics {

/// Calls with an id that is not (or no longer) in the world do nothing and read as zero/false.
class World {
public:
    explicit World(Vec3 gravity = {0, -9.81f, 0});
    ~World();
    World(World&&) noexcept;
    World& operator=(World&&) noexcept;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Adds a body, enabled. Bodies added in the same order get the same ids in every world.
    BodyId add(const BodyDef& def);
    /// Removes a body; its touching pairs are forgotten. The id is not reused.
    void remove(BodyId id);
    /// A disabled body leaves the simulation (its object went inactive) but keeps its settings,
    /// pose and velocity. Its touching pairs are forgotten, so touching again on return fires.
    void set_enabled(BodyId id, bool enabled);
    bool is_enabled(BodyId id) const;

    Vec3 position(BodyId id) const;  ///< Kinematic: the pose last given by set_pose/teleport.
    Quat rotation(BodyId id) const;
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    /// Position and rotation at once (the engine reads both of every moving body each step).
    Pose pose(BodyId id) const;
    /// Kinematic: the pose to reach in the next step; its velocity follows from the move.
    /// Dynamic or static: moves the body there at once, velocity unchanged.
    /// A trigger or kinematic body moved this way is swept along the move against continuous
    /// bodies in the next step, so a fast paddle cannot jump over the ball.
    void set_pose(BodyId id, Vec3 position, Quat rotation);
    /// Puts the body there without a move: no derived kinematic velocity and no sweep.
    /// For resets and the first step after a pause.
    void teleport(BodyId id, Vec3 position, Quat rotation);

    /// Linear velocity. A kinematic body's velocity is the one derived from its last step.
    Vec3 velocity(BodyId id) const;
    /// Dynamic bodies only; a kinematic body takes its velocity from its pose changes.
    void set_velocity(BodyId id, Vec3 velocity);
    /// Dynamic bodies: velocity changes by impulse / mass at once.
    void add_impulse(BodyId id, Vec3 impulse);
    /// Dynamic bodies: applied during the next step only, velocity changes by a * dt.
    /// Calls before the same step add up.
    void add_acceleration(BodyId id, Vec3 acceleration);

    /// Kinematic -> dynamic keeps the velocity the body had and places it at its last given pose.
    void set_kinematic(BodyId id, bool kinematic);
    void set_trigger(BodyId id, bool trigger);
    void set_use_gravity(BodyId id, bool use_gravity);
    void set_restitution(BodyId id, float restitution);
    void set_friction(BodyId id, float friction);
    void set_linear_damping(BodyId id, float per_second);
    bool is_kinematic(BodyId id) const;
    /// Changes whenever a body is added, removed, enabled or disabled or changes its motion
    /// type or trigger flag: what the engine keeps about the bodies is good while it stays.
    std::uint64_t bodies_version() const;
    bool is_trigger(BodyId id) const;
    float mass(BodyId id) const;
    std::uint64_t user(BodyId id) const;

    /// Runs exactly one fixed step of `dt` seconds (dt > 0).
    void step(float dt);
    /// Pairs that began touching in the last step, sorted by (a, b). A pair that stays in
    /// touch is reported once; after it separates, touching again is reported again. A pair
    /// that turns from trigger to solid (or back) while touching counts as a new touch.
    /// Valid until the next step; it may name bodies removed since.
    const std::vector<Contact>& began() const;

    /// Nearest hit along the ray within max_distance among bodies whose layer bit is set in
    /// layer_mask. Triggers are hit too: keep them on layers the mask leaves out.
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float max_distance,
                                  std::uint32_t layer_mask) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rf::physics
