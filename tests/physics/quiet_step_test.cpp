// Steps with nothing for Bullet's solver to solve skip its islands and solver and add each
// moving body's external impulses themselves. Checked here bit by bit against Bullet's own
// solver, in a scene with gravity as a force, damping, a trigger without gravity, a kinematic
// paddle turned dynamic (keeping the spin it was given), and a ball bouncing all along, whose
// bounces take the solver's way. Bodies whose motion nothing changed since the step's
// prediction are moved to the predicted pose; that too is compared with Bullet's own.
#include <cstdio>

#include "physics_fixture.h"
#include "platform/physics/quiet_step_check.h"

namespace rf::physics::test {
namespace {

class QuietSteps : public PhysicsTest {};

TEST_F(QuietSteps, LeaveEveryBodyExactlyAsBulletsSolverWould) {
    set_quiet_step_check(true);
    make_floor(0, 1, 0.9f);
    const BodyId ball = make_ball({0, 0.5f, 0}, 0.9f);   // bounces all along: solved and quiet steps
    world.add_impulse(ball, {0.3f, 0, 0.2f});

    BodyDef tumbler;
    tumbler.shape.half_extents = {0.3f, 0.05f, 0.1f};
    tumbler.mass = 2;
    tumbler.position = {2, 100, 0};
    tumbler.rotation = Quat::axis_angle(Vec3{1, 0.5f, 0.2f}.normalized(), 0.7f);
    tumbler.restitution = 0.6f;
    tumbler.angular_damping = 0.1f;
    const BodyId tumbling = world.add(tumbler);
    world.set_velocity(tumbling, {0, 3, 0});

    BodyDef zone;
    zone.shape.half_extents = {0.2f, 0.2f, 0.2f};
    zone.mass = 1;
    zone.trigger = true;
    zone.use_gravity = false;
    zone.position = {-2, 100, 0};
    const BodyId drifting = world.add(zone);
    world.set_velocity(drifting, {0.1f, 0, 0});

    BodyDef bat;
    bat.shape.half_extents = {0.3f, 0.02f, 0.1f};
    bat.mass = 0.2f;
    bat.kinematic = true;
    bat.position = {0, 100, 2};
    const BodyId paddle = world.add(bat);
    for (int i = 0; i < 240; ++i) {
        // Moved and turned as the player's drag does, then let go with the spin it had.
        world.set_pose(paddle, {0.002f * float(i), 100, 2}, Quat::axis_angle(Vec3{0.3f, 1, 0.5f}.normalized(), 0.05f * float(i)));
        world.step(step_seconds);
    }
    world.set_kinematic(paddle, false);
    step_for(3);

    const QuietStepStats stats = quiet_step_stats();
    EXPECT_GT(stats.quiet_steps, 300);
    EXPECT_GT(stats.solved_steps, 10) << "the bounces and the landing go through Bullet's solver";
    EXPECT_GT(stats.bodies_checked, 4 * 300);
    EXPECT_EQ(stats.mismatches, 0);
    // Where nothing changed a body's motion since the step's prediction, it moves there.
    EXPECT_GT(stats.predictions_reused, 300);
    EXPECT_EQ(stats.prediction_mismatches, 0);
    std::printf("quiet steps %lld, solved %lld, bodies checked %lld, predictions reused %lld\n", stats.quiet_steps,
                stats.solved_steps, stats.bodies_checked, stats.predictions_reused);
}

TEST_F(QuietSteps, AKinematicBodyHoldingItsRotationMovesAtTheSpeedBulletWouldGiveIt) {
    set_quiet_step_check(true);
    const BodyId paddle = make_paddle({0, 1, 0}, 0.02f, true);
    const Quat tilted = Quat::axis_angle(Vec3{1, 2, 0.5f}.normalized(), 0.4f);
    struct Leg {
        int steps;
        Vec3 move;        // per step
        float turn;       // per step, radians
    };
    Vec3 at{0, 1, 0};
    float angle = 0;
    for (const Leg& leg : {Leg{60, {0.004f, 0, 0}, 0}, Leg{20, {0, 0.002f, 0}, 0.02f}, Leg{60, {-0.003f, 0.001f, 0}, 0},
                           Leg{10, {0, 0, 0}, 0}}) {
        for (int i = 0; i < leg.steps; ++i) {
            at = at + leg.move;
            angle += leg.turn;
            world.set_pose(paddle, at, (Quat::axis_angle({0, 1, 0}, angle) * tilted).normalized());
            world.step(step_seconds);
        }
    }
    const Vec3 v = world.velocity(paddle);
    EXPECT_EQ(v.x, 0.f) << "held still at the end";
    const QuietStepStats stats = quiet_step_stats();
    EXPECT_GT(stats.held_turns, 100);
    EXPECT_EQ(stats.held_turn_mismatches, 0);
}

// A ball's path far from a still collider is passed over without the exact sweep; one that
// comes near still gets it. Balls fly past and into turned boxes, a cylinder and a trigger,
// some grazing them, and the exact test must never have met one it passed over.
TEST_F(QuietSteps, PathsPassedOverFarFromStillCollidersAreOnesTheExactTestMisses) {
    set_quiet_step_check(true);
    BodyDef wall;
    wall.shape.half_extents = {0.5f, 0.5f, 0.01f};
    wall.rotation = Quat::axis_angle(Vec3{1, 1, 0}.normalized(), 0.6f);
    wall.position = {0, 1, 1};
    wall.restitution = 0.9f;
    const BodyId thin = world.add(wall);
    BodyDef post;
    post.shape.kind = ShapeKind::Cylinder;
    post.shape.radius = 0.05f;
    post.shape.half_height = 0.5f;
    post.position = {1, 1, 1};
    world.add(post);
    BodyDef zone;
    zone.shape.half_extents = {0.3f, 0.3f, 0.3f};
    zone.trigger = true;
    zone.position = {-1, 1, 1};
    const BodyId gate = world.add(zone);
    std::vector<BodyId> balls;
    for (int i = 0; i < 12; ++i) {
        const BodyId ball = make_ball({-1.5f + 0.25f * float(i), 1.2f, -1}, 0.9f, false);
        world.set_velocity(ball, {0.2f * float(i % 3) - 0.2f, 0.1f, 8 + float(i)});
        balls.push_back(ball);
    }
    const auto touches = step_for(1);
    int thin_touches = 0, gate_touches = 0;
    for (BodyId ball : balls) {
        thin_touches += count_pair(touches, ball, thin);
        gate_touches += count_pair(touches, ball, gate);
    }
    EXPECT_GT(thin_touches, 0);
    EXPECT_GT(gate_touches, 0);
    const QuietStepStats stats = quiet_step_stats();
    EXPECT_GT(stats.far_passes, 1000);
    EXPECT_EQ(stats.far_pass_hits, 0);
}

}  // namespace
}  // namespace rf::physics::test
