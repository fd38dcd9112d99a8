// The ball keeps its bounce on the table: a drop returns to restitution^2 of its height at any
// speed along the table, and low bounces near the end of a rally keep bouncing.
#include <vector>

#include "physics_fixture.h"

namespace rf::physics::test {
namespace {

constexpr float table_top = 1.1f;
constexpr float rest_height = table_top + ball_radius;

class BounceTest : public PhysicsTest {
protected:
    /// Heights of the ball's centre above its resting height at the top of each bounce.
    std::vector<float> bounce_tops(BodyId ball, int bounces) {
        std::vector<float> tops;
        float before = 0;
        bool rising = false;
        for (int i = 0; i < steps_in(10) && static_cast<int>(tops.size()) < bounces; ++i) {
            world.step(step_seconds);
            float vy = world.velocity(ball).y;
            if (before < 0 && vy > 0) rising = true;
            if (rising && vy <= 0) {
                tops.push_back(world.position(ball).y - rest_height);
                rising = false;
            }
            before = vy;
        }
        return tops;
    }
};

struct Drop {
    float height;
    float ball_restitution;
    float table_restitution;
    float speed_along;  ///< Along the table, as in a rally (friction takes a little of it).
    float table_thickness;
};

class FirstBounce : public BounceTest, public ::testing::WithParamInterface<Drop> {};

TEST_P(FirstBounce, ReachesRestitutionSquaredOfTheDrop) {
    const Drop& d = GetParam();
    make_floor(table_top, d.table_thickness, d.table_restitution);
    BodyId ball = make_ball({0, rest_height + d.height, -50}, d.ball_restitution);
    world.set_velocity(ball, {0, 0, d.speed_along});

    auto tops = bounce_tops(ball, 1);
    ASSERT_EQ(tops.size(), 1u);
    float e = d.ball_restitution * d.table_restitution;
    EXPECT_NEAR(tops[0] / d.height, e * e, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Drops, FirstBounce,
                         ::testing::Values(Drop{1.0f, 0.85f, 1.0f, 0, 0.03f},
                                           Drop{0.3f, 0.85f, 1.0f, 0, 0.03f},
                                           Drop{0.3f, 0.85f, 1.0f, 12, 0.03f},
                                           Drop{0.3f, 0.85f, 1.0f, 30, 0.03f},
                                           Drop{0.3f, 0.85f, 1.0f, 30, 0.01f},
                                           Drop{0.5f, 0.9f, 0.9f, 5, 0.03f},
                                           Drop{0.05f, 0.85f, 1.0f, 0, 0.03f}));

TEST_F(BounceTest, LowBouncesKeepBouncing) {
    // From 1 cm the later impacts are well under 0.2 units/s, where Bullet's default cuts the
    // bounce to nothing.
    make_floor(table_top, 0.03f);
    constexpr float height = 0.01f;
    BodyId ball = make_ball({0, rest_height + height, 0});

    auto tops = bounce_tops(ball, 8);
    ASSERT_EQ(tops.size(), 8u);
    float expected = height;
    for (float top : tops) {
        expected *= 0.85f * 0.85f;
        EXPECT_GT(top, 0.5f * expected);
        EXPECT_LT(top, 1.5f * expected);
    }
}

}  // namespace
}  // namespace rf::physics::test
