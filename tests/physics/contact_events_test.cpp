// Touch events: one per touch, with where and which way; a resting pair does not repeat; a
// pair that separates and touches again does; bodies that leave take their touches with them.
#include "physics_fixture.h"

namespace rf::physics::test {
namespace {

using ContactEvents = PhysicsTest;

// Restitution 0 keeps the ball from bouncing, so a whole second of steps holds a single touch. The
// floor is made first and has the smaller id, which makes it `a` and points the normal up.
TEST_F(ContactEvents, LandingReportsOneTouchAtTheSurfaceWithTheNormalFromAToB) {
    BodyId floor = make_floor(0);
    BodyId ball = make_ball({0.3f, 0.5f, -0.2f}, 0);

    auto began = step_for(1);
    ASSERT_EQ(began.size(), 1u);
    const Contact& c = began[0];
    EXPECT_EQ(c.a, floor);
    EXPECT_EQ(c.b, ball);
    EXPECT_FALSE(c.trigger);
    EXPECT_NEAR(c.point.y, 0, 0.01f);
    EXPECT_NEAR(c.point.x, 0.3f, 0.01f);
    EXPECT_NEAR(c.point.z, -0.2f, 0.01f);
    EXPECT_NEAR(c.normal.y, 1, 1e-3f);  // from the floor up to the ball
}

TEST_F(ContactEvents, PairsAreOrderedWithTheSmallerIdFirst) {
    BodyId first = make_ball({0, 0.3f, 0}, 0);
    BodyId second = make_ball({1, 0.3f, 0}, 0);
    BodyId third = make_ball({2, 0.3f, 0}, 0);
    // Made last, the floor has the largest id and becomes `b` in each pair, so the normal points
    // down here, opposite to the landing test above.
    BodyId floor = make_floor(0);

    world.step(step_seconds);
    // `began()` holds the touches of the latest step only, so the loop must stop at the first step
    // that has any; one step more would replace them.
    for (int i = 0; i < steps_in(1) && world.began().empty(); ++i) world.step(step_seconds);
    const auto& began = world.began();
    ASSERT_EQ(began.size(), 3u);  // all three land in the same step
    EXPECT_EQ(began[0].a, first);
    EXPECT_EQ(began[1].a, second);
    EXPECT_EQ(began[2].a, third);
    for (const Contact& c : began) {
        EXPECT_EQ(c.b, floor);
        EXPECT_NEAR(c.normal.y, -1, 1e-3f);  // from the ball down to the floor
    }
}

TEST_F(ContactEvents, BallRestingOnTheFloorReportsOnlyItsLanding) {
    BodyId floor = make_floor(0);
    BodyId ball = make_ball({0, 0.2f, 0}, 0);

    EXPECT_EQ(count_pair(step_for(3), floor, ball), 1);
}

TEST_F(ContactEvents, EveryBounceIsANewTouch) {
    BodyId floor = make_floor(0);
    BodyId ball = make_ball({0, 0.3f, 0});

    int bounces = 0;
    int touches = 0;
    float before = 0;
    // A bounce is a change of vertical speed from negative to positive between two steps. `before`
    // starts at 0, so the first fall counts only once it turns upward. Equal totals at the end
    // mean that no bounce went unreported and no touch was reported twice.
    for (int i = 0; i < steps_in(1.5f); ++i) {
        world.step(step_seconds);
        touches += count_pair(world.began(), floor, ball);
        float vy = world.velocity(ball).y;
        if (before < 0 && vy > 0) ++bounces;
        before = vy;
    }
    EXPECT_GE(bounces, 3);
    EXPECT_EQ(touches, bounces);
}

TEST_F(ContactEvents, BallPassingThroughATriggerReportsEachEntryOnce) {
    BodyDef zone;
    zone.shape.half_extents = {0.5f, 0.5f, 0.25f};
    zone.trigger = true;
    BodyId box = world.add(zone);
    BodyId ball = make_ball({0, 0, -1}, 0.85f, false);
    world.set_velocity(ball, {0, 0, 2});

    // At 2 units/s the ball goes from z -1 to z 1 in one second, in and out of a zone that spans
    // -0.25 to 0.25. The way back below is therefore a second entry.
    auto through = step_for(1);
    ASSERT_EQ(count_pair(through, box, ball), 1);
    EXPECT_TRUE(through[0].trigger);
    EXPECT_NEAR(world.velocity(ball).z, 2, 1e-5f);  // a trigger never pushes
    EXPECT_GT(world.position(ball).z, 0.3f);

    world.set_velocity(ball, {0, 0, -2});
    EXPECT_EQ(count_pair(step_for(1), box, ball), 1);
}

TEST_F(ContactEvents, DisabledBodyLeavesItsTouchesAndTouchesAgainOnReturn) {
    BodyId floor = make_floor(0);
    BodyId ball = make_ball({0, 0.1f, 0}, 0);
    ASSERT_EQ(count_pair(step_for(1), floor, ball), 1);

    world.set_enabled(ball, false);
    EXPECT_FALSE(world.is_enabled(ball));
    EXPECT_TRUE(step_for(0.5f).empty());
    // The floor's top is at 0, so a resting ball has its centre one radius above it.
    EXPECT_NEAR(world.position(ball).y, ball_radius, 0.002f);  // kept where it was

    world.set_enabled(ball, true);
    // The ball comes back where it already rested, so this touch is new only because disabling it
    // dropped the old one.
    EXPECT_EQ(count_pair(step_for(0.5f), floor, ball), 1);
}

TEST_F(ContactEvents, RemovedBodyLeavesItsTouchesAndTheBallFalls) {
    BodyId floor = make_floor(0);
    BodyId ball = make_ball({0, 0.1f, 0}, 0);
    step_for(1);

    world.remove(floor);
    EXPECT_TRUE(step_for(0.5f).empty());
    // Half a second of free fall is about 0.5 * 9.81 * 0.25 = 1.2 units, well past this bound once
    // the floor is gone.
    EXPECT_LT(world.position(ball).y, -0.5f);
}

}  // namespace
}  // namespace rf::physics::test
