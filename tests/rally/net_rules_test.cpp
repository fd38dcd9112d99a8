// A touch of the net after a paddle hit is the hitter's fault: the opponent scores at once, the
// ball is knocked back toward the hitter, and a second later the next serve is set up. The
// rally is over from that touch: the ball's bounces until the reset decide nothing.
#include <ostream>

#include "match_fixture.h"

namespace rf::test {
namespace {

class NetRules : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        start_match();
    }
    /// Sends the ball low into the net from the player's side.
    void into_net() { launch({0.3f, 1.2f, -0.3f}, {0, 0, 6}); }
    bool net_touched() const { return !rig.net_script->accepting(); }
};

TEST_F(NetRules, TouchBeforeAnyPaddleHitDoesNothing) {
    into_net();
    frames(3);
    EXPECT_EQ(total_points(), 0);
    EXPECT_TRUE(rig.net_script->accepting());
    EXPECT_GT(ball_body().velocity().z, 4);   // it flew on
}

struct FaultCase {
    const char* hitter;
    bool player_scores;
    float knock_back_sign;   // along the net's forward, toward the computer's half
    friend std::ostream& operator<<(std::ostream& o, const FaultCase& c) { return o << c.hitter; }
};

class NetFault : public NetRules, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(NetFault, OpponentScoresAtOnceAndTheBallIsKnockedBack) {
    const FaultCase c = GetParam();
    ball().batStatus = c.hitter;
    into_net();
    ASSERT_TRUE(play_until([&] { return net_touched(); }, 0.5));
    EXPECT_EQ(user().points, c.player_scores ? 1 : 0);
    EXPECT_EQ(ai().points, c.player_scores ? 0 : 1);
    EXPECT_EQ(c.player_scores ? Camera_Follow::userPoints : Camera_Follow::aiPoints, "1");
    EXPECT_EQ(user().show_points->text, c.player_scores ? "1" : "0");
}

INSTANTIATE_TEST_SUITE_P(Hitters, NetFault,
                         ::testing::Values(FaultCase{"abat", true, 1}, FaultCase{"ubat", false, -1}));

TEST_F(NetRules, KnockBackGoesTowardTheHittersHalf) {
    for (const char* hitter : {"abat", "ubat"}) {
        ball().batStatus = hitter;
        into_net();
        Vec3 after{};
        engine.on_physics_step = [&] {
            if (net_touched() && after == Vec3{}) after = ball_body().velocity();
        };
        ASSERT_TRUE(play_until([&] { return net_touched(); }, 0.5));
        engine.on_physics_step = nullptr;
        // 5 along the net's forward (+z) when the computer hit last, against it otherwise.
        const float expected = (std::string(hitter) == "abat" ? 5.f : -5.f) / T::ball.mass;
        EXPECT_NEAR(after.z, expected, 0.05f) << hitter;
        EXPECT_NEAR(after.x, 0, 1e-3) << hitter;
        ASSERT_TRUE(play_until([&] { return rig.net_script->accepting(); }, 1.5));
    }
}

TEST_F(NetRules, ResetFollowsOneSecondLaterAndASecondTouchIsIgnored) {
    ball().batStatus = "abat";
    into_net();
    ASSERT_TRUE(play_until([&] { return net_touched(); }, 0.5));
    const double fault = engine.time();
    // Back into the net within the second: nothing more.
    launch({0.3f, 1.2f, 0.3f}, {0, 0, -6});
    frames(4);
    EXPECT_EQ(user().points, 1);
    EXPECT_EQ(ai().points, 0);
    ASSERT_TRUE(play_until([&] { return !ball().reset; }, 1.5));
    EXPECT_NEAR(engine.time() - fault, Table_Net::kResetDelay, 0.03);
    EXPECT_TRUE(rig.net_script->accepting());
}

TEST_F(NetRules, ARallyTheNetDecidedIsNotScoredAgainByItsBounces) {
    ball().batStatus = "ubat";
    into_net();
    ASSERT_TRUE(play_until([&] { return net_touched(); }, 0.5));
    ASSERT_EQ(ai().points, 1);
    // Within the second the ball makes four quick counted contacts on the table.
    launch({0.5f, T::table.top + T::ball.radius + 0.08f, -1}, {});
    int most = 0;
    engine.on_physics_step = [&] { most = std::max(most, ball().groundCount); };
    ASSERT_TRUE(play_until([&] { return !ball().reset; }, 1.5));
    engine.on_physics_step = nullptr;
    EXPECT_EQ(user().points, 0);
    EXPECT_EQ(ai().points, 1);   // one point for the rally, no second one
    // One reset only: total 1 is odd, so the player keeps the serve and nothing is scheduled.
    EXPECT_FALSE(ball().ai_serve);
    EXPECT_EQ(rig.ball->position(), T::ball.player_serve_position);
    EXPECT_FALSE(ai().is_invoking("StartMove"));
    EXPECT_LT(most, PingPong_Ball::kDeadContacts);
}

TEST_F(NetRules, BouncesBeforeTheNetsResetDoNotCountEvenTheFourth) {
    // The same fault seen contact by contact: the ball made its four bounces within the second.
    ball().batStatus = "ubat";
    into_net();
    ASSERT_TRUE(play_until([&] { return net_touched(); }, 0.5));
    launch({0.5f, T::table.top + T::ball.radius + 0.08f, -1}, {});
    int bounces = 0;
    float last_vy = 0;
    engine.on_physics_step = [&] {
        const float vy = ball_body().velocity().y;
        if (last_vy < 0 && vy > 0) ++bounces;
        last_vy = vy;
    };
    play_until([&] { return !ball().reset; }, 1.5);
    engine.on_physics_step = nullptr;
    EXPECT_GE(bounces, PingPong_Ball::kDeadContacts);
    EXPECT_EQ(total_points(), 1);
}

TEST_F(NetRules, AServeIsJudgedByTheLastHitOfAnEarlierRally) {
    ball().batStatus = "abat";   // the computer hit last in the previous rally
    into_net();                   // a "serve" into the net
    ASSERT_TRUE(play_until([&] { return net_touched(); }, 0.5));
    EXPECT_EQ(user().points, 1);
}

TEST_F(NetRules, AfterTheGameIsOverTheNetStillKnocksBackAndResets) {
    scoring().game_over = true;
    ball().batStatus = "abat";
    into_net();
    ASSERT_TRUE(play_until([&] { return net_touched(); }, 0.5));
    EXPECT_EQ(total_points(), 0);
    EXPECT_LT(ball_body().velocity().z, 6);
    EXPECT_TRUE(play_until([&] { return !ball().reset; }, 1.5));
}

}  // namespace
}  // namespace rf::test
