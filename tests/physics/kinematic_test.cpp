// A kinematic paddle is moved by its pose; its speed follows from the move, except after a
// teleport (a pause or a reset), which must not look like a huge swing.
#include "physics_fixture.h"

namespace rf::physics::test {
namespace {

using Kinematic = PhysicsTest;

TEST_F(Kinematic, SpeedFollowsFromTheMoveOfOneStep) {
    BodyId paddle = make_paddle({0, 1.5f, -2.1f}, 0.02f, true);
    world.set_pose(paddle, {0.05f, 1.5f, -2.1f}, {});
    EXPECT_EQ(world.position(paddle).x, 0.05f);  // the target, before the step
    world.step(step_seconds);
    EXPECT_NEAR(world.velocity(paddle).x, 0.05f / step_seconds, 1e-2f);
    world.step(step_seconds);
    EXPECT_NEAR(world.velocity(paddle).x, 0, 1e-6f);
}

// The same target given again each step leaves the target alone; any other way the body was
// put somewhere since (a teleport, a round trip through dynamic) must not hide a target given
// again that matches an older one.
TEST_F(Kinematic, ATargetGivenAgainAfterAnotherPlacingIsTakenAgain) {
    BodyId paddle = make_paddle({0, 1.5f, -2.1f}, 0.02f, true);
    const Vec3 aim{0.05f, 1.5f, -2.1f};
    const Quat turn = Quat::axis_angle({0, 1, 0}, 0.3f);
    world.set_pose(paddle, aim, turn);
    world.step(step_seconds);
    world.set_pose(paddle, aim, turn);
    world.step(step_seconds);
    EXPECT_EQ(world.velocity(paddle), Vec3{}) << "held where it was";
    world.teleport(paddle, {1, 1, 1}, {});
    world.set_pose(paddle, aim, turn);
    EXPECT_EQ(world.position(paddle), aim) << "after a teleport";
    world.step(step_seconds);
    world.set_kinematic(paddle, false);
    world.set_kinematic(paddle, true);
    world.teleport(paddle, {2, 2, 2}, {});
    world.set_pose(paddle, aim, turn);
    EXPECT_EQ(world.position(paddle), aim) << "after a round trip through dynamic";
    world.step(step_seconds);
    EXPECT_EQ(world.position(paddle), aim);
}

TEST_F(Kinematic, TeleportMovesWithoutASpeed) {
    BodyId paddle = make_paddle({0, 1.5f, -2.1f}, 0.02f, false);
    world.teleport(paddle, {3, 1.5f, 2.7f}, {});
    world.step(step_seconds);
    EXPECT_EQ(world.position(paddle), (Vec3{3, 1.5f, 2.7f}));
    EXPECT_EQ(world.velocity(paddle), Vec3{});
}

TEST_F(Kinematic, TeleportedPaddleDoesNotSweepTheBallOnTheWay) {
    BodyId ball = make_ball({0, 1.4f, 0}, 0.85f, false);
    BodyId solid = make_paddle({0, 1.4f, -1}, 0.02f, false);
    BodyId trigger = make_paddle({0, 1.4f, -1}, 0.02f, true);
    world.teleport(solid, {0, 1.4f, 1}, {});
    world.teleport(trigger, {0, 1.4f, 1}, {});
    world.step(step_seconds);
    EXPECT_TRUE(world.began().empty());
    EXPECT_EQ(world.position(ball), (Vec3{0, 1.4f, 0}));
}

TEST_F(Kinematic, MovingPaddlePushesTheBallAtItsOwnSpeed) {
    BodyId paddle = make_paddle({0, 1.5f, -1}, 0.02f, false);
    BodyId ball = make_ball({0, 1.5f, 0}, 0.85f, false);
    constexpr float speed = 3;
    for (int i = 1; i <= steps_in(0.5f); ++i) {
        world.set_pose(paddle, {0, 1.5f, -1 + speed * step_seconds * i}, {});
        world.step(step_seconds);
    }
    // The paddle has no bounce, so the ball rides ahead of it, just touching.
    EXPECT_NEAR(world.velocity(ball).z, speed, 1e-3f);
    EXPECT_NEAR(world.position(ball).z - world.position(paddle).z, ball_radius + 0.01f, 2e-3f);
}

}  // namespace
}  // namespace rf::physics::test
