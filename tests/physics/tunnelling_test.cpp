// The ball never passes through a paddle or a thin wall: not at the fastest hits, not when a
// fast paddle swings into a still ball, and not when the collider is a trigger, which Bullet's
// own swept test ignores. At 240 steps a second a 30 units/s ball travels 12.5 cm per step,
// more than its own width plus a 2 cm paddle.
#include "physics_fixture.h"

namespace rf::physics::test {
namespace {

constexpr float thicknesses[] = {0.005f, 0.01f, 0.02f};
constexpr ShapeKind kinds[] = {ShapeKind::Box, ShapeKind::Cylinder};
constexpr int phases = 8;  // where in a step the ball arrives

class Tunnelling : public PhysicsTest {
protected:
    void reset() {
        World fresh;
        world = std::move(fresh);
    }
};

TEST_F(Tunnelling, FastBallMeetsAStillPaddleOrWallOnce) {
    for (float speed : {10.f, 20.f, 30.f, 45.f}) {
        for (float thickness : thicknesses) {
            for (ShapeKind kind : kinds) {
                for (int mode = 0; mode < 3; ++mode) {  // kinematic trigger, kinematic solid, static wall
                    bool trigger = mode == 0;
                    for (int phase = 0; phase < phases; ++phase) {
                        SCOPED_TRACE(::testing::Message() << "speed " << speed << " thickness " << thickness
                                                          << " cylinder " << (kind == ShapeKind::Cylinder)
                                                          << " mode " << mode << " phase " << phase);
                        reset();
                        BodyId paddle = make_paddle({0, 0, 0}, thickness, trigger, kind, 1);
                        if (mode == 2) world.set_kinematic(paddle, false);
                        float start = -0.5f - speed * step_seconds * phase / phases;
                        BodyId ball = make_ball({0.01f, 0.02f, start}, 0.85f, false);
                        world.set_velocity(ball, {0, 0, speed});

                        ASSERT_EQ(count_pair(step_for(0.5f), paddle, ball), 1);
                        if (trigger) {
                            EXPECT_GT(world.position(ball).z, 0.5f);
                            EXPECT_FLOAT_EQ(world.velocity(ball).z, speed);
                        } else {
                            EXPECT_LT(world.position(ball).z, -0.05f);
                            EXPECT_NEAR(world.velocity(ball).z, -0.85f * speed, 0.01f * speed);
                        }
                    }
                }
            }
        }
    }
}

TEST_F(Tunnelling, FastPaddleMeetsAStillBallOnce) {
    for (float speed : {5.f, 15.f, 25.f}) {
        for (float thickness : thicknesses) {
            for (ShapeKind kind : kinds) {
                for (bool trigger : {true, false}) {
                    for (int phase = 0; phase < phases; ++phase) {
                        SCOPED_TRACE(::testing::Message() << "speed " << speed << " thickness " << thickness
                                                          << " cylinder " << (kind == ShapeKind::Cylinder)
                                                          << " trigger " << trigger << " phase " << phase);
                        reset();
                        float start = -0.5f - speed * step_seconds * phase / phases;
                        BodyId paddle = make_paddle({0, 0, start}, thickness, trigger, kind);
                        BodyId ball = make_ball({0.01f, 0.02f, 0}, 0.85f, false);
                        int touches = 0;
                        for (int i = 1; i <= steps_in(0.25f); ++i) {
                            world.set_pose(paddle, {0, 0, start + speed * step_seconds * i},
                                           world.rotation(paddle));
                            world.step(step_seconds);
                            touches += count_pair(world.began(), paddle, ball);
                        }
                        ASSERT_EQ(touches, 1);
                        float ahead = world.position(ball).z - world.position(paddle).z;
                        if (trigger) {
                            EXPECT_LT(ahead, 0);  // swept right through
                            EXPECT_EQ(world.velocity(ball), Vec3{});
                        } else {
                            EXPECT_GT(ahead, 0);
                            EXPECT_NEAR(world.velocity(ball).z, speed, 1e-3f * speed);
                        }
                    }
                }
            }
        }
    }
}

TEST_F(Tunnelling, ServeModePaddleJumpingPastTheWaitingBallStillTouchesIt) {
    // In serve mode the paddle is a dynamic trigger moved by its object: at 15 units/s and 60
    // frames a second it jumps 25 cm in one step, over the ball and its 2 cm depth.
    BodyDef d;
    d.shape.half_extents = {0.1f, 0.1f, 0.01f};
    d.mass = 1;
    d.use_gravity = false;
    d.trigger = true;
    d.position = {0, 1.4f, -2.25f};
    BodyId paddle = world.add(d);
    BodyId ball = make_ball({0, 1.4f, -2.1f}, 0.85f, false);

    world.set_pose(paddle, {0, 1.4f, -2.0f}, {});
    world.step(step_seconds);
    EXPECT_EQ(count_pair(world.began(), paddle, ball), 1);
}

TEST_F(Tunnelling, BallPutBackForTheServeDoesNotSweepThroughAPaddle) {
    BodyId paddle = make_paddle({0, 1.45f, -2.3f}, 0.02f, true);
    BodyId ball = make_ball({0, 1.45f, -3.0f}, 0.85f, false);
    world.set_pose(ball, {0, 1.45f, -2.1f}, {});
    world.step(step_seconds);
    EXPECT_EQ(count_pair(world.began(), paddle, ball), 0);
}

}  // namespace
}  // namespace rf::physics::test
