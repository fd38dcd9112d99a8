// Reset sets up the next serve: the ball waits at the server's place with gravity off, both
// paddles return to serve mode, and the server follows the parity of the total score.
#include "match_fixture.h"

namespace rf::test {
namespace {

class BallReset : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        start_match();
    }
};

TEST_F(BallReset, ServerChangesEveryTwoPoints) {
    struct Step {
        bool player_scores;
        bool computer_serves_next;
    };
    // After 1-0, 2-0, 2-1, 2-2: player, computer, computer, player.
    const Step steps[] = {{true, false}, {true, true}, {false, true}, {false, false}};
    for (const Step& s : steps) {
        if (s.player_scores) user().AddPoint();
        else ai().AddPoint();
        ball().Reset();
        EXPECT_EQ(ball().ai_serve, s.computer_serves_next) << user().points << "-" << ai().points;
    }
}

TEST_F(BallReset, ARallyWithoutAPointRepeatsTheLastDecision) {
    ball().Reset();   // total 0, even: flips to the computer
    EXPECT_TRUE(ball().ai_serve);
    ball().Reset();   // still 0: flips back
    EXPECT_FALSE(ball().ai_serve);
}

TEST_F(BallReset, BallWaitsStillAtTheServersPlace) {
    launch({1, 1.7f, 0.5f}, {2, 1, 3});
    user().points = 1;   // odd total: the player keeps the serve
    ball().Reset();
    EXPECT_FALSE(ball().reset);
    EXPECT_FALSE(ball_body().use_gravity());
    EXPECT_EQ(rig.ball->position(), T::ball.player_serve_position);
    frames(30);
    EXPECT_EQ(rig.ball->position(), T::ball.player_serve_position);
    EXPECT_EQ(ball_body().velocity(), Vec3{});
}

TEST_F(BallReset, ComputersServeStartsTwoSecondsLater) {
    ball().Reset();   // the computer serves
    ASSERT_TRUE(ball().ai_serve);
    EXPECT_EQ(rig.ball->position(), T::ball.computer_serve_position);
    const double start = engine.time();
    ASSERT_TRUE(play_until([] { return AI_Player::move; }, 3));
    EXPECT_NEAR(engine.time() - start, 2.0, 0.03);
    // The paddle then comes to the waiting ball and serves it toward the player.
    ASSERT_TRUE(play_until([&] { return ball().reset; }, 3));
    EXPECT_FALSE(AI_Player::move);
    EXPECT_LT(ball_body().velocity().z, 0);
}

TEST_F(BallReset, BallKeepsBelowTheCeilingWithItsVerticalSpeed) {
    launch({0, 2.5f, 0}, {0, 1, 0});
    bool checked = false;
    engine.on_frame_end = [&] {
        if (checked) return;
        checked = true;
        EXPECT_FLOAT_EQ(rig.ball->position().y, PingPong_Ball::kCeiling);
        EXPECT_GT(ball_body().velocity().y, 0.5f);   // only gravity has acted on it
    };
    frames(1);
    engine.on_frame_end = nullptr;
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace rf::test
