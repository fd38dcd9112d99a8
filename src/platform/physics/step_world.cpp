/*
 * Replaces stages of Bullet's step with direct arithmetic when they have nothing to work on, and
 * calls the base class otherwise. Bullet runs the overrides in a fixed order: kinematic
 * velocities, predictive contacts, then after collision detection islands, solver and integration.
 * The island stage sets `quiet_` and notes predictions, the solver stage branches on `quiet_`, and
 * integration reuses the predictions. While `checking` is on, Bullet's way runs beside the short
 * one and differences go into `stats`.
 */
#include "platform/physics/step_world.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstring>

#include "platform/physics/bullet_body.h"
#include "platform/physics/quiet_step_check.h"

namespace rf::physics {
namespace {

struct Velocities {
    btVector3 linear;
    btVector3 angular;
};

/// The velocities Bullet's sequential-impulse solver leaves a body with when it has no
/// contact or constraint: it starts from the body's velocities and its external impulses
/// (initSolverBody, then the gyroscopic terms of convertBodies) and writes back the sum, with
/// its velocity changes (all zero here) added first.
Velocities unconstrained_velocities(const btRigidBody& body, const btContactSolverInfo& info) {
    const btScalar dt = info.m_timeStep;
    btVector3 linear = body.getLinearVelocity();
    btVector3 angular = body.getAngularVelocity();
    // Keep this order of operations: the result has to match Bullet's rounding to the bit. A force
    // of 10 on an inverse mass of 0.5 over a step of 0.01 adds 0.05.
    const btVector3 force_impulse = body.getTotalForce() * body.getInvMass() * dt;
    btVector3 torque_impulse = body.getTotalTorque() * body.getInvInertiaTensorWorld() * dt;
    const int flags = body.getFlags();
    if (flags & BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT) {
        // The explicit form yields a torque, so it is subtracted and scaled by inverse inertia and
        // step; the implicit forms below are already velocity changes and are added as they are.
        const btVector3 gyro = body.computeGyroscopicForceExplicit(info.m_maxGyroscopicForce);
        torque_impulse -= gyro * body.getInvInertiaTensorWorld() * dt;
    }
    if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD) torque_impulse += body.computeGyroscopicImpulseImplicit_World(dt);
    if (flags & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY) torque_impulse += body.computeGyroscopicImpulseImplicit_Body(dt);
    // Not a no-op: -0.0 + 0.0 is +0.0. Without it a component of -0.0 with an impulse of -0.0
    // would stay -0.0 and fail the bitwise comparison.
    linear += btVector3(0, 0, 0);
    angular += btVector3(0, 0, 0);
    return {linear + force_impulse, angular + torque_impulse};
}

// Shared by the short way and the comparison, so both cover the same bodies; the others keep their
// velocities.
bool solved_by_bullet(const btRigidBody& body) {
    // The islands Bullet solves hold every active body that is neither static nor kinematic.
    return body.isActive() && !body.isStaticOrKinematicObject() && body.getInvMass() != 0;
}

// Change this between steps only. Switched on after the island stage of a quiet step, it would
// send Bullet's solver over islands that were not rebuilt.
bool checking = false;
QuietStepStats stats;

bool same_bits(const btVector3& a, const btVector3& b) { return std::memcmp(&a, &b, sizeof(btScalar) * 3) == 0; }

bool same_bits(const btMatrix3x3& a, const btMatrix3x3& b) {
    return same_bits(a[0], b[0]) && same_bits(a[1], b[1]) && same_bits(a[2], b[2]);
}

bool same_bits(const btTransform& a, const btTransform& b) {
    return same_bits(a.getOrigin(), b.getOrigin()) && same_bits(a.getBasis(), b.getBasis());
}

/// btRigidBody::saveKinematicState with a known spin: the body takes its target, its velocity
/// is the move over the step, and the target is where the next move starts.
void save_held_turn(btRigidBody& body, const btVector3& from, const btTransform& target, const btVector3& spin,
                    btScalar dt) {
    // Needs a nonzero `dt`, which the caller ensures. A move of 0.02 in a step of 0.01 gives 2.
    const btVector3 velocity = (target.getOrigin() - from) / dt;
    body.setWorldTransform(target);
    body.setLinearVelocity(velocity);
    body.setAngularVelocity(spin);
    body.setInterpolationLinearVelocity(velocity);
    body.setInterpolationAngularVelocity(spin);
    body.setInterpolationWorldTransform(target);
}

}  // namespace

void set_quiet_step_check(bool on) { checking = on; }
bool quiet_step_check() { return checking; }
// Returns a copy. The counts run on over all steps and worlds, so measure a stretch by the
// difference of two copies.
QuietStepStats quiet_step_stats() { return stats; }

// The ball sweeps call this for each pair their box test rules out. They run the exact test on
// such a pair only while checking, so otherwise no hit is counted.
void count_far_pass(bool exact_test_hit) {
    ++stats.far_passes;
    if (exact_test_hit) ++stats.far_pass_hits;
}

// A single body with a swept-test threshold hands the whole world to Bullet. The short way still
// releases old predictive contacts, since any left over would stop the step from counting as
// quiet.
void StepWorld::createPredictiveContacts(btScalar time_step) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
            btDiscreteDynamicsWorld::createPredictiveContacts(time_step);
            return;
        }
    // Without Bullet's swept test no body gets a predictive contact; each only has its hit
    // fraction reset.
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1.f);
}

void StepWorld::saveKinematicState(btScalar time_step) {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
        auto* owner = static_cast<Body*>(body->getUserPointer());
        btMotionState* motion = body->getMotionState();
        // Without an owner there is no remembered spin, without a motion state no target, and a
        // zero step would divide by zero.
        if (!owner || !motion || time_step == 0) {
            body->saveKinematicState(time_step);
            continue;
        }
        btTransform target;
        motion->getWorldTransform(target);
        // The interpolation transform still holds the target of the previous move, so equal bases
        // mean the body did not turn in this step.
        const bool held = same_bits(target.getBasis(), body->getInterpolationWorldTransform().getBasis());
        Body::HeldTurn& known = owner->held_turn;
        // The spin is a rotation divided by the step, so it is valid only for the same step length
        // and the very basis it was derived from.
        if (held && known.step == time_step && same_bits(known.basis, target.getBasis())) {
            ++stats.held_turns;
            // Copied before either way runs, because both overwrite the interpolation transform.
            const btVector3 from = body->getInterpolationWorldTransform().getOrigin();
            if (checking) {
                body->saveKinematicState(time_step);
                const btVector3 linear = body->getLinearVelocity(), angular = body->getAngularVelocity();
                save_held_turn(*body, from, target, known.spin, time_step);
                if (!same_bits(linear, body->getLinearVelocity()) || !same_bits(angular, body->getAngularVelocity()))
                    ++stats.held_turn_mismatches;
                continue;
            }
            save_held_turn(*body, from, target, known.spin, time_step);
            continue;
        }
        body->saveKinematicState(time_step);
        // Read after Bullet has derived the spin. A body that turns in step 1 and then holds is
        // noted in step 2 and takes the short way from step 3.
        if (held) known = {target.getBasis(), time_step, body->getAngularVelocity()};
    }
}

bool StepWorld::nothing_to_solve() const {
    if (m_constraints.size() > 0 || m_predictiveManifolds.size() > 0) return false;
    // A body that may fall asleep needs the islands to decide it; no moving body here does.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        const btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (!body.isStaticOrKinematicObject() && body.getActivationState() != DISABLE_DEACTIVATION) return false;
    }
    // Overlapping bounds can leave a manifold with no points, so points are counted rather than
    // manifolds. A point with a small gap also counts and keeps the solver running.
    const btDispatcher* dispatcher = getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i)
        if (const_cast<btDispatcher*>(dispatcher)->getManifoldByIndexInternal(i)->getNumContacts() > 0) return false;
    return true;
}

void StepWorld::note_predictions(btScalar time_step) {
    // Called right after collision detection: nothing since Bullet's prediction (after damping)
    // has changed a pose or a velocity.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        auto* owner = static_cast<Body*>(body.getUserPointer());
        if (!owner) continue;
        Body::Prediction& p = owner->prediction;
        // Zero marks the note as void, so a body skipped here but active by integration is not
        // moved to an old pose.
        p.step = 0;
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        // The interpolation transform is where Bullet stored the pose it predicted for the end of
        // this step.
        p = {body.getWorldTransform(), body.getInterpolationWorldTransform(), body.getLinearVelocity(),
             body.getAngularVelocity(), time_step};
    }
}

void StepWorld::integrateTransforms(btScalar time_step) {
    bool plain = !m_applySpeculativeContactRestitution;
    for (int i = 0; plain && i < m_nonStaticRigidBodies.size(); ++i)
        plain = m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() == 0;
    if (!plain) {
        btDiscreteDynamicsWorld::integrateTransforms(time_step);
        return;
    }
    // Bullet's integration without its swept test (no body asks for it).
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1.f);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        const auto* owner = static_cast<const Body*>(body.getUserPointer());
        const Body::Prediction* p = owner ? &owner->prediction : nullptr;
        // Bullet's solver stage adds forces, gravity included, after the note was taken, so a
        // falling body normally fails this test and gets a fresh pose. A body coasting without
        // force passes.
        const bool unchanged = p && p->step == time_step && same_bits(p->linear, body.getLinearVelocity()) &&
                               same_bits(p->angular, body.getAngularVelocity()) &&
                               same_bits(p->from, body.getWorldTransform());
        btTransform moved;
        if (unchanged) {
            ++stats.predictions_reused;
            moved = p->to;
            if (checking) {
                // Worked out only to be compared; the reused pose is the one applied.
                btTransform worked_out;
                body.predictIntegratedTransform(time_step, worked_out);
                if (!same_bits(worked_out, moved)) ++stats.prediction_mismatches;
            }
        } else {
            body.predictIntegratedTransform(time_step, moved);
        }
        body.proceedToTransform(moved);
    }
}

void StepWorld::calculateSimulationIslands() {
    note_predictions(getDispatchInfo().m_timeStep);
    // The islands only group bodies for the solver and put still islands to sleep; every body
    // that moves never sleeps, so a step with nothing to solve needs none.
    quiet_ = nothing_to_solve();
    // Checking needs the islands even in a quiet step, because Bullet's solver then runs over
    // them.
    if (!quiet_ || checking) btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void StepWorld::solveConstraints(btContactSolverInfo& info) {
    if (!quiet_) {
        ++stats.solved_steps;
        btDiscreteDynamicsWorld::solveConstraints(info);
        return;
    }
    ++stats.quiet_steps;
    if (checking) {
        solve_and_compare(info);
        return;
    }
    // Only velocities change here; integrateTransforms moves the bodies afterwards.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (!solved_by_bullet(body)) continue;
        const Velocities v = unconstrained_velocities(body, info);
        body.setLinearVelocity(v.linear);
        body.setAngularVelocity(v.angular);
    }
}

void StepWorld::solve_and_compare(btContactSolverInfo& info) {
    // Filled before Bullet changes anything, with an entry for every body, even those not
    // compared, so that index i means the same body in the second loop.
    btAlignedObjectArray<Velocities> expected;
    btAlignedObjectArray<btTransform> poses;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        expected.push_back(unconstrained_velocities(*m_nonStaticRigidBodies[i], info));
        poses.push_back(m_nonStaticRigidBodies[i]->getWorldTransform());
    }
    btDiscreteDynamicsWorld::solveConstraints(info);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        const btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (!solved_by_bullet(body)) continue;
        ++stats.bodies_checked;
        const btTransform& t = body.getWorldTransform();
        // Poses are compared too, as Bullet's solver can shift them while the short way never
        // does. Bullet's results stay in the world.
        const bool same = same_bits(body.getLinearVelocity(), expected[i].linear) &&
                          same_bits(body.getAngularVelocity(), expected[i].angular) &&
                          same_bits(t.getOrigin(), poses[i].getOrigin()) &&
                          same_bits(t.getBasis()[0], poses[i].getBasis()[0]) &&
                          same_bits(t.getBasis()[1], poses[i].getBasis()[1]) &&
                          same_bits(t.getBasis()[2], poses[i].getBasis()[2]);
        if (!same) ++stats.mismatches;
    }
}

}  // namespace rf::physics
