#pragma once
// Inside rf_physics only: the Bullet world behind physics::World and the bodies in it.
#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/physics/bullet_body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/step_world.h"
#include "platform/physics/touch_tracker.h"

namespace rf::physics {

struct World::Impl {
    explicit Impl(Vec3 gravity);
    ~Impl();

    Body* find(BodyId id) const;
    /// The enabled bodies by role, in id order; rebuilt before a step after any change of
    /// membership, enabled state or motion type (mark_changed).
    void mark_changed() {
        lists_stale = true;
        ++version;
    }
    void refresh_lists();
    /// Puts an enabled body into Bullet's world with the collision filter of its motion type.
    void join(Body& body);
    /// Takes the body out of Bullet's world and back in, so its collision filter follows a new
    /// motion type (applied first when `apply_type`). A disabled body stays out.
    void rejoin(Body& body, bool apply_type);

    void step(float dt);
    /// Before the step: a continuous ball that would hit a kinematic collider during the step
    /// (or get past the face of a still one) gets the bounce now, seated against the collider.
    void meet_solids(float dt);
    /// After the step: moves seated balls to where their bounce leaves them.
    void finish_seats();
    /// After the step: a continuous body whose path crossed a trigger touches it, even when
    /// it was on neither side of it at the start or the end of the step.
    void sweep_through_triggers();
    /// After the step: every pair Bullet holds contact points for (a touch begins at <= 0).
    void collect_touches();

    btVector3 gravity;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<StepWorld> world;
    /// Every body, in id order with no gaps: a removed body's slot goes at once, so a long run
    /// that adds and removes bodies game after game walks only the live ones.
    std::vector<std::unique_ptr<Body>> bodies;
    BodyId last_id = no_body;
    struct Lists {
        std::vector<Body*> enabled;
        std::vector<Body*> dynamic;   ///< Take accelerations.
        std::vector<Body*> balls;     ///< Swept by the world itself (Body::swept_ball).
        std::vector<Body*> solids;    ///< Kinematic and still colliders a ball bounces off.
        std::vector<Body*> triggers;
    } lists;
    bool lists_stale = true;
    std::uint64_t version = 0;
    TouchTracker touches;
};

}  // namespace rf::physics
