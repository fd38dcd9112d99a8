// The player's paddle serves the waiting ball and, in rally mode and in its turn, hits it back:
// 15 along its forward, the recent sideways swing times 7 along its right, and a lift that is
// larger for a low ball. A fast swing adds a chain of four sideways pushes against the swing.
#include <cmath>

#include <ostream>

#include "match_fixture.h"

namespace rf::test {
namespace {

class PlayerHit : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        start_match();
        rig.ai_paddle->teleport({4.5f, 3.2f, 6}, Quat::euler_deg(0, 180, 0));
    }
    Vec3 struck;   // the ball's velocity as the hit left it

    /// Rally mode with the ball out of the paddle's way while it settles.
    void prepare() {
        park_ball();
        rally_mode();
    }
    /// Holds the paddle at `x` long enough for its lagging position to catch up.
    void settle_paddle(float x, float y = T::user_paddle.start.y, float z = -2.5f) {
        for (int i = 0; i < 90; ++i) {
            rig.user_paddle->set_position({x, y, z});
            frames(1);
        }
    }
    /// Sends the ball at the paddle from in front, at height `y`, and plays until it is hit.
    bool hit_at(float y) {
        const Vec3 p = rig.user_paddle->position();
        AI_Player::move = false;
        launch({p.x, y, p.z + 0.35f}, {0, 0, -6}, true);
        ball_body().set_use_gravity(false);   // keep the height exact until the touch
        return play_until_player_strikes(0.5, struck);
    }
    /// Puts the ball inside the paddle: the touch comes in the next physics step, so the hit
    /// uses the swing and speed the paddle measured in the frame just played.
    bool hit_now(float y) {
        const Vec3 p = rig.user_paddle->position();
        AI_Player::move = false;
        launch({p.x, y, p.z + 0.05f}, {0, 0, -1}, true);
        ball_body().set_use_gravity(false);
        return play_until_player_strikes(0.1, struck);
    }
    /// Moves the paddle to x in one frame, then hits at once.
    bool swing_and_hit(float x) {
        rig.user_paddle->set_position({x, T::user_paddle.start.y, -2.5f});
        frames(1);
        return hit_now(T::user_paddle.start.y);
    }
};

TEST_F(PlayerHit, ServeLaunchesTheWaitingBallAndIsNotAlsoAHit) {
    rig.user_paddle->set_position({0, T::user_paddle.start.y, T::ball.player_serve_position.z - 0.1f});
    ASSERT_TRUE(play_until([] { return AI_Player::move; }, 0.5));
    EXPECT_TRUE(ball().reset);
    EXPECT_FALSE(user().firstServe);
    EXPECT_EQ(ball().batStatus, "");   // a serve is not a paddle hit
    EXPECT_EQ(ball().groundCount, 0);
    const Vec3 v = ball_body().velocity();
    EXPECT_NEAR(v.z, 12 / T::ball.mass, 0.05f);   // the serve's impulse, not the hit's 15
}

struct LiftCase {
    float ball_y;
    float lift;
    friend std::ostream& operator<<(std::ostream& o, const LiftCase& c) { return o << "ball at " << c.ball_y; }
};
class PlayerHitLift : public PlayerHit, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(PlayerHitLift, LowBallIsLiftedMore) {
    prepare();
    settle_paddle(0, GetParam().ball_y);
    ASSERT_TRUE(hit_at(GetParam().ball_y));
    const Vec3 v = struck;
    EXPECT_NEAR(v.y, GetParam().lift / T::ball.mass, 0.05f);
    EXPECT_NEAR(v.z, 15 / T::ball.mass, 0.01f);
    EXPECT_EQ(ball().batStatus, "ubat");
}

INSTANTIATE_TEST_SUITE_P(Heights, PlayerHitLift, ::testing::Values(LiftCase{1.67f, 1.6f}, LiftCase{1.68f, 1.2f}));

TEST_F(PlayerHit, SidewaysImpulseFollowsTheSwingHeldWithinItsLimit) {
    struct SwingCase {
        float from, to;
        float expected;   // the swing the paddle hands on (0 = just its sign and size below 1.1)
    };
    const SwingCase cases[] = {{0, 0.5f, 0}, {-1, 1, 1.1f}, {1, -1.5f, -1.1f}};
    for (const SwingCase& c : cases) {
        prepare();
        settle_paddle(c.from);
        ASSERT_TRUE(swing_and_hit(c.to));
        const float d = ai().hitDirection;
        if (c.expected != 0) {
            EXPECT_FLOAT_EQ(d, c.expected) << c.to;
        } else {
            EXPECT_GT(d, 0.1f);
            EXPECT_LT(d, 0.5f);
        }
        const float tilt = c.to * -7 * 3.14159265f / 180;
        EXPECT_NEAR(struck.x, d * 7 * std::cos(tilt) / T::ball.mass, 0.02f) << c.to;
        park_ball();
    }
}

TEST_F(PlayerHit, FastSwingStartsFourPushesAgainstTheSwing) {
    prepare();
    settle_paddle(-1);
    // 2 units in a frame, far above the push speed; the first push acts in the next physics
    // step: 80 against the swing for 1/240 s.
    Vec3 after_push;
    bool seen = false;
    rig.user_paddle->set_position({1, T::user_paddle.start.y, -2.5f});
    frames(1);
    const Vec3 p = rig.user_paddle->position();
    AI_Player::move = false;
    launch({p.x, p.y, p.z + 0.05f}, {0, 0, -1}, true);
    ball_body().set_use_gravity(false);
    engine.on_physics_step = [&] {
        if (AI_Player::move && !seen) {
            seen = true;
            struck = ball_body().velocity();
        } else if (seen && after_push == Vec3{}) {
            after_push = ball_body().velocity();
        }
    };
    frames(1);
    engine.on_physics_step = nullptr;
    ASSERT_TRUE(seen);
    EXPECT_EQ(user().push_steps(), 1);
    EXPECT_NEAR(after_push.x, struck.x - 80.f / 240.f, 0.02f);
    std::vector<int> counts;
    const double hit = engine.time();
    for (double t : {0.21, 0.41, 0.61, 0.81}) {
        play_until([&] { return engine.time() >= hit + t; }, 1);
        counts.push_back(user().push_steps());
    }
    EXPECT_EQ(counts, (std::vector<int>{2, 3, 4, 0}));
}

TEST_F(PlayerHit, SwingOfExactlyFiftyStartsNoPush) {
    // Frames of 1/16 s at time scale 1 make the speed exact: 0.625 units in 1/16 s is 10/s.
    prepare();
    settle_paddle(0);
    engine.set_time_scale(1);
    user().racketMovingSpeed = 5;
    rig.user_paddle->set_position({0.625f, T::user_paddle.start.y, -2.5f});
    engine.frame(1.0 / 16);
    ASSERT_FLOAT_EQ(user().object_speed(), 10);
    ASSERT_TRUE(hit_now(T::user_paddle.start.y));
    EXPECT_EQ(user().push_steps(), 0);
}

TEST_F(PlayerHit, BallInTheComputersTurnIsNeitherServedNorHit) {
    prepare();
    settle_paddle(0);
    const Vec3 p = rig.user_paddle->position();
    launch({p.x, p.y, p.z + 0.35f}, {0, 0, -6}, true);
    AI_Player::move = true;
    ball_body().set_use_gravity(false);
    frames(6);
    EXPECT_LT(ball_body().velocity().z, 0);   // it went through
    EXPECT_EQ(ball().batStatus, "");
}

TEST_F(PlayerHit, SolidPaddleHitsWithoutSoundOrPush) {
    user().canMoveWithMouse = false;
    prepare();
    rig.user_paddle->collider()->set_trigger(false);
    rig.user_paddle->set_position({0, T::user_paddle.start.y, -2.5f});
    frames(1);
    auto* recorder = dynamic_cast<RecordingAudio*>(&engine.audio());
    ASSERT_NE(recorder, nullptr);
    recorder->clear();
    ASSERT_TRUE(hit_at(T::user_paddle.start.y));
    EXPECT_EQ(ball().batStatus, "ubat");
    EXPECT_NEAR(struck.z, 15 / T::ball.mass, 0.05f);
    EXPECT_EQ(user().push_steps(), 0);
    for (const auto& play : recorder->plays()) EXPECT_NE(play.clip, "racket_hit");
}

}  // namespace
}  // namespace rf::test
