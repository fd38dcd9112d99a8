// Paddles and the ball change how they take part at run time: trigger <-> solid and
// kinematic <-> dynamic, as serve mode and rally mode switch.
#include "physics_fixture.h"

namespace rf::physics::test {
namespace {

using ModeSwitch = PhysicsTest;

// Both bodies have restitution 1, so a solid hit gives back the whole speed. The first pass covers
// 5 * 0.3 = 1.5 units, from z -0.5 to 1. The bounce leaves the ball near 0.63, so the last pass
// has to cross the paddle again to end below -0.5.
TEST_F(ModeSwitch, TriggerPaddleTurnedSolidStopsLettingTheBallThrough) {
    BodyId paddle = make_paddle({0, 0, 0}, 0.04f, true, ShapeKind::Box, 1);
    BodyId ball = make_ball({0, 0, -0.5f}, 1, false);
    world.set_velocity(ball, {0, 0, 5});

    auto through = step_for(0.3f);
    ASSERT_EQ(count_pair(through, paddle, ball), 1);
    EXPECT_TRUE(through[0].trigger);
    EXPECT_GT(world.position(ball).z, 0.5f);

    world.set_trigger(paddle, false);
    EXPECT_FALSE(world.is_trigger(paddle));
    world.set_velocity(ball, {0, 0, -5});
    auto bounced = step_for(0.3f);
    ASSERT_EQ(count_pair(bounced, paddle, ball), 1);
    EXPECT_FALSE(bounced[0].trigger);
    EXPECT_GT(world.position(ball).z, 0.0f);
    EXPECT_NEAR(world.velocity(ball).z, 5, 1e-3f);

    world.set_trigger(paddle, true);
    world.set_velocity(ball, {0, 0, -5});
    step_for(0.3f);
    EXPECT_LT(world.position(ball).z, -0.5f);
}

TEST_F(ModeSwitch, KinematicBodyHoldsItsPoseAndFallsFromItWhenDynamic) {
    BodyDef d;
    d.shape.kind = ShapeKind::Sphere;
    d.mass = 1;
    d.kinematic = true;
    d.position = {0, 1, 0};
    BodyId body = world.add(d);
    EXPECT_TRUE(world.is_kinematic(body));

    world.set_pose(body, {0, 2, 0}, {});
    step_for(0.5f);
    EXPECT_EQ(world.position(body).y, 2);  // gravity does not move it

    world.set_kinematic(body, false);
    EXPECT_FALSE(world.is_kinematic(body));
    step_for(0.5f);
    EXPECT_NEAR(world.velocity(body).y, -9.81f * 0.5f, 0.05f);
    // 2 - 1.226 = 0.774: the fall is measured from the pose set while kinematic, not from the
    // height of 1 the body was added at. Fixed steps land about 0.01 off the closed formula, which
    // the tolerance allows for.
    EXPECT_NEAR(world.position(body).y, 2 - 0.5f * 9.81f * 0.25f, 0.03f);
}

TEST_F(ModeSwitch, DynamicBodyTurnedKinematicStopsWhereItIs) {
    BodyId ball = make_ball({0, 2, 0});
    step_for(0.2f);
    world.set_kinematic(ball, true);
    Vec3 held = world.position(ball);

    // The ball was falling at about 2 units/s when it was switched; none of that may carry on or
    // come back.
    step_for(0.5f);
    EXPECT_EQ(world.position(ball), held);
    EXPECT_EQ(world.velocity(ball), Vec3{});
}

TEST_F(ModeSwitch, KinematicBodyLetGoKeepsTheSpeedItWasMovedAt) {
    BodyId ball = make_ball({0, 1, 0}, 0.85f, false);
    world.set_kinematic(ball, true);
    // The speed comes from the pose change over a step, so each pose needs its own step: 0.01 *
    // 240 = 2.4 units/s.
    for (int i = 1; i <= 10; ++i) {
        world.set_pose(ball, {0.01f * i, 1, 0}, {});
        world.step(step_seconds);
    }
    world.set_kinematic(ball, false);
    step_for(0.1f);
    EXPECT_NEAR(world.velocity(ball).x, 0.01f / step_seconds, 1e-2f);
}

TEST_F(ModeSwitch, BallReseatedThroughKinematicStartsAtTheGivenPoseWithOnlyTheNewImpulse) {
    // The computer's return: stop the ball, place it at the contact point, hit it anew.
    BodyId ball = make_ball({0, 1.5f, 2.6f}, 0.85f);
    world.set_velocity(ball, {1, -2, 9});
    world.set_velocity(ball, {});
    world.set_kinematic(ball, true);
    // No step runs before the ball is dynamic again, so this jump must not turn into speed as the
    // moves in the test above do.
    world.set_pose(ball, {0.2f, 1.6f, 2.5f}, {});
    world.set_kinematic(ball, false);
    world.add_impulse(ball, {0, 3.2f, -16});

    EXPECT_EQ(world.position(ball), (Vec3{0.2f, 1.6f, 2.5f}));
    // Impulse over the mass of 1.6: 3.2 / 1.6 = 2 and -16 / 1.6 = -10. Anything left of the old
    // velocity would show here.
    EXPECT_NEAR(world.velocity(ball).y, 2, 1e-5f);
    EXPECT_NEAR(world.velocity(ball).z, -10, 1e-5f);
    world.step(step_seconds);
    EXPECT_NEAR(world.position(ball).z, 2.5f - 10 * step_seconds, 1e-4f);
}

}  // namespace
}  // namespace rf::physics::test
