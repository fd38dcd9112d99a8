// The ball counts its contacts with the table halves and the walls; the fourth decides the
// rally: the side whose half the ball touched last loses, once any paddle has hit.
#include <ostream>

#include "match_fixture.h"

namespace rf::test {
namespace {

class BallContactRules : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        start_match();
    }
    /// Drops the ball straight down from `at`; it bounces in place on whatever is below.
    void drop(Vec3 at) { launch(at, {}); }
};

struct DeadBallCase {
    const char* bat_status;
    Vec3 drop_at;
    int player_points;
    int computer_points;
    friend std::ostream& operator<<(std::ostream& o, const DeadBallCase& c) {
        return o << (*c.bat_status ? c.bat_status : "nobody") << (c.drop_at.z < 0 ? " on the player's half" : " on the computer's half");
    }
};

class DeadBallTable : public BallContactRules, public ::testing::WithParamInterface<DeadBallCase> {};

TEST_P(DeadBallTable, FourthContactAwardsByLastHalfTouched) {
    const DeadBallCase c = GetParam();
    ball().batStatus = c.bat_status;
    drop(c.drop_at);
    ASSERT_TRUE(play_until([&] { return !ball().reset; }, 6)) << "the ball never made four contacts";
    EXPECT_EQ(user().points, c.player_points);
    EXPECT_EQ(ai().points, c.computer_points);
    EXPECT_EQ(ball().groundCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeadBallTable,
    ::testing::Values(DeadBallCase{"abat", {0.3f, 1.6f, -1.2f}, 0, 1},   // computer hit, died on the player's half
                      DeadBallCase{"abat", {0.3f, 1.6f, 1.2f}, 1, 0},    // computer hit, died on its own half
                      DeadBallCase{"ubat", {0.3f, 1.6f, 1.2f}, 1, 0},    // player hit, died on the computer's half
                      DeadBallCase{"ubat", {0.3f, 1.6f, -1.2f}, 0, 1},   // player hit, died on its own half
                      DeadBallCase{"", {0.3f, 1.6f, 1.2f}, 0, 0}));      // no paddle hit yet this match

TEST_F(BallContactRules, ThreeContactsDecideNothingAndTheFourthResetsInTheSameStep) {
    ball().batStatus = "abat";
    drop({0, 1.6f, -1.2f});
    int seen = 0;
    bool reset_with_fourth = false;
    engine.on_physics_step = [&] {
        if (ball().groundCount > seen) seen = ball().groundCount;
        if (ai().points == 1 && !reset_with_fourth) {
            reset_with_fourth = true;
            EXPECT_EQ(seen, 3);   // the fourth contact cleared the count as it awarded
            EXPECT_EQ(ball().groundCount, 0);
            EXPECT_FALSE(ball().reset);
            EXPECT_FALSE(ball_body().use_gravity());
        }
        if (seen < 3) {
            EXPECT_EQ(total_points(), 0);
        }
    };
    play_until([&] { return reset_with_fourth; }, 6);
    engine.on_physics_step = nullptr;
    EXPECT_TRUE(reset_with_fourth);
}

TEST_F(BallContactRules, WallContactsCountBeforeAnyTableContact) {
    ball().batStatus = "ubat";   // a hit, but the ball has touched no half in this match
    drop({0, 0.8f, -4});         // over the floor, beyond the player's end
    ASSERT_TRUE(play_until([&] { return !ball().reset; }, 6));
    EXPECT_EQ(total_points(), 0);   // nobody scores, the ball is set up again
    EXPECT_FALSE(ball_body().use_gravity());
}

TEST_F(BallContactRules, FirstServeDyingBeforeAnyHitScoresNothingAndTheComputerServesNext) {
    // The player serves, and nobody touches the ball again.
    ai().firstPostion = {4.5f, 3.2f, 6};
    rig.ai_paddle->teleport(ai().firstPostion, Quat::euler_deg(0, 180, 0));
    ball().Serve(rig.user_paddle);
    ASSERT_TRUE(play_until([&] { return !ball().reset; }, 8));
    EXPECT_EQ(total_points(), 0);
    EXPECT_TRUE(ball().ai_serve);   // total 0 is even: the serve goes over
    EXPECT_EQ(rig.ball->position(), T::ball.computer_serve_position);
    EXPECT_TRUE(ai().is_invoking("StartMove"));
}

TEST_F(BallContactRules, TheNetAndThePlayersPaddleAreNotCounted) {
    ball().groundCount = 2;   // and no paddle hit yet, so the net gives no fault
    rig.user_paddle->teleport({0, 1.2f, -0.35f}, Quat::identity());
    AI_Player::move = true;   // the computer's turn: the paddle lets the ball through
    launch({0, 1.2f, -0.5f}, {0, 0, 8}, true);
    rig.ai_paddle->teleport({4.5f, 3.2f, 6}, Quat::euler_deg(0, 180, 0));
    ASSERT_TRUE(play_until([&] { return rig.ball->position().z > 0.1f; }, 1));
    EXPECT_EQ(ball().groundCount, 2);
}

}  // namespace
}  // namespace rf::test
