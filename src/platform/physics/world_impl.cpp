#include "platform/physics/world_impl.h"

#include <algorithm>

#include "platform/physics/bullet_convert.h"

namespace rf::physics {

World::Impl::Impl(Vec3 g) : gravity(to_bt(g)) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<StepWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(gravity);
    // Bullet drops restitution below 0.2 units/s by default: the ball's last low bounces
    // would die on the table.
    world->getSolverInfo().m_restitutionVelocityThreshold = 0;
    // Push penetrations apart without adding speed: by default shallow ones get a velocity
    // kick that makes the ball's bounce depend on how deep it sank in its impact step.
    world->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Each call is one fixed step, so motion states need no interpolation.
    world->setLatencyMotionStateInterpolation(false);
    // Still bodies sleep (apply_motion_type) and keep their bounds until they are moved, which
    // updates them at once (set_pose, teleport): a step refreshes only the bodies that move.
    world->setForceUpdateAllAabbs(false);
}

World::Impl::~Impl() {
    for (auto& body : bodies) {
        if (body->in_bullet()) world->removeRigidBody(body->rigid.get());
    }
    bodies.clear();
}

Body* World::Impl::find(BodyId id) const {
    // Bodies added together have consecutive ids, so the slot is usually id - first id.
    if (!bodies.empty() && id >= bodies.front()->id) {
        const std::size_t slot = id - bodies.front()->id;
        if (slot < bodies.size() && bodies[slot]->id == id) return bodies[slot].get();
    }
    auto it = std::lower_bound(bodies.begin(), bodies.end(), id,
                               [](const std::unique_ptr<Body>& b, BodyId wanted) { return b->id < wanted; });
    return it != bodies.end() && (*it)->id == id ? it->get() : nullptr;
}

void World::Impl::refresh_lists() {
    if (!lists_stale) return;
    lists_stale = false;
    for (auto* list : {&lists.enabled, &lists.dynamic, &lists.balls, &lists.solids, &lists.triggers}) list->clear();
    for (auto& owned : bodies) {
        Body* b = owned.get();
        if (!b->enabled) continue;
        lists.enabled.push_back(b);
        if (b->def.rays_only) continue;
        if (b->dynamic()) lists.dynamic.push_back(b);
        if (b->swept_ball()) lists.balls.push_back(b);
        if (b->def.trigger) lists.triggers.push_back(b);
        else if (!b->dynamic()) lists.solids.push_back(b);
    }
}

void World::Impl::join(Body& body) {
    // Bullet's own groups, plus one for continuous bodies: Bullet never pairs them with
    // kinematic bodies, whose touches the swept checks find and answer instead (Bullet would
    // test the ball where it starts a step against a paddle where it ends it).
    if (body.def.rays_only) return;  // raycasts test every enabled body's collider themselves
    constexpr int swept = 64;
    constexpr int all = btBroadphaseProxy::AllFilter;
    constexpr int fixed = btBroadphaseProxy::StaticFilter;
    constexpr int kinematic = btBroadphaseProxy::KinematicFilter;
    int group = btBroadphaseProxy::DefaultFilter;
    int mask = all;
    if (body.def.kinematic) {
        group = kinematic;
        mask = all & ~(fixed | kinematic | swept);
    } else if (!body.dynamic()) {
        group = fixed;
        mask = all & ~(fixed | kinematic);
    } else if (body.swept_ball()) {
        group = swept;
        mask = all & ~kinematic;
    }
    world->addRigidBody(body.rigid.get(), group, mask);
}

void World::Impl::rejoin(Body& body, bool apply_type) {
    if (body.in_bullet()) world->removeRigidBody(body.rigid.get());
    if (apply_type) apply_motion_type(body, gravity);
    if (body.enabled) join(body);
}

void World::Impl::step(float dt) {
    refresh_lists();
    for (Body* body : lists.dynamic) {
        if (body->pending_acceleration.isZero()) continue;
        btRigidBody& r = *body->rigid;
        r.setLinearVelocity(r.getLinearVelocity() + body->pending_acceleration * dt);
        body->pending_acceleration.setZero();
    }

    touches.begin_step();
    meet_solids(dt);
    for (Body* ball : lists.balls) ball->step_start = ball->rigid->getWorldTransform();
    // One sub-step per call: with several, a kinematic paddle jumps to its target at the first.
    world->stepSimulation(dt, 1, dt);
    finish_seats();
    collect_touches();
    sweep_through_triggers();
    touches.finish_step();

    for (Body* body : lists.enabled) {
        body->swept_from = body->pose();
        body->swept_placings = body->placings;
    }
}

void World::Impl::collect_touches() {
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btManifoldPoint* deepest = nullptr;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (!deepest || p.getDistance() < deepest->getDistance()) deepest = &p;
        }
        // Points a little apart keep a touch alive but never begin one.
        if (!deepest || deepest->getDistance() > m->getContactBreakingThreshold()) continue;
        const auto* a = static_cast<const Body*>(m->getBody0()->getUserPointer());
        const auto* b = static_cast<const Body*>(m->getBody1()->getUserPointer());
        Contact c;
        c.a = a->id;
        c.b = b->id;
        c.trigger = a->def.trigger || b->def.trigger;
        c.point = from_bt((deepest->getPositionWorldOnA() + deepest->getPositionWorldOnB()) * 0.5f);
        // Bullet's normal lies on body 1 and points at body 0.
        c.normal = from_bt(-deepest->m_normalWorldOnB);
        touches.touch(c, deepest->getDistance());
    }
}

}  // namespace rf::physics
