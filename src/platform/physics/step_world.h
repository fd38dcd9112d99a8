#pragma once
// Inside rf_physics only: Bullet's dynamics world with the parts of its step that change
// nothing in most of this game's steps left out.
//
// Most steps have no contact point at all (the ball in flight, the paddles in the air). Then
// Bullet's islands and its constraint solver only add each moving body's external impulses
// (forces and gyroscopic torque over the step) to its velocity, and its predictive contacts
// only reset hit fractions when no body asks for Bullet's swept test. The step below does that
// much directly, with the same arithmetic, and hands every other step to Bullet unchanged.
// A kinematic body that keeps its rotation gets the spin Bullet derived for it last time.
// quiet_step_check.h lets a test compare the two ways bit by bit.
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace rf::physics {

class StepWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar time_step) override;
    void calculateSimulationIslands() override;
    void solveConstraints(btContactSolverInfo& info) override;
    /// A kinematic body's velocity from its move to the new target, as Bullet derives it; the
    /// turn part, the costly one, is reused while the body keeps its rotation (most steps).
    void saveKinematicState(btScalar time_step) override;
    /// Moves every simulated body on by its velocities, as Bullet does; a body whose pose and
    /// velocities are still those its motion was predicted from at the start of the step (no
    /// contact changed them) takes the predicted pose instead of working it out again.
    void integrateTransforms(btScalar time_step) override;

private:
    /// No constraint, no contact point in any manifold and no predictive contact: nothing
    /// for the solver to solve in this step.
    bool nothing_to_solve() const;
    /// Bullet's islands and solver, then a comparison with the short way (quiet_step_check.h).
    void solve_and_compare(btContactSolverInfo& info);
    /// Notes each simulated body's predicted pose and what it was predicted from.
    void note_predictions(btScalar time_step);

    bool quiet_ = false;
};

}  // namespace rf::physics
