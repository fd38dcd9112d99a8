// The statistics' view of a match: strokes by side and kind, where each first lands, and how
// each point was won, seen step by step.
#include "app/host/bot_rally_watch.h"
#include "match_fixture.h"

namespace rf::test {
namespace {

class RallyWatchTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        start_match();
        ASSERT_TRUE(watch.attach());
        watch.on_point = [this](const PointEvent& p) { points.push_back(p); };
        ai().firstPostion = {4.5f, 3.2f, 6};
        rig.ai_paddle->teleport(ai().firstPostion, Quat::euler_deg(0, 180, 0));
    }
    /// Steps up to the waiting ball, serves and steps back out of the way.
    void player_serves() {
        rig.user_paddle->set_position({0, T::user_paddle.start.y, T::ball.player_serve_position.z - 0.1f});
        ASSERT_TRUE(play_until([] { return AI_Player::move; }, 0.5));
        rig.user_paddle->set_position({-2, T::user_paddle.start.y, -3.2f});
    }
    RallyWatch watch{engine};
    std::vector<PointEvent> points;
};

TEST_F(RallyWatchTest, ServeThatReachesTheFarHalfIsInAndItsMissIsNamed) {
    ball().batStatus = "abat";   // an earlier rally had a hit, so this one scores
    player_serves();
    ASSERT_TRUE(play_until([&] { return !points.empty(); }, 5));
    const RallyCounts& c = watch.counts();
    EXPECT_EQ(c.serves, 1);
    EXPECT_EQ(c.serves_in, 1);
    EXPECT_EQ(c.points, 1);
    EXPECT_EQ(c.player_points, 1);
    EXPECT_EQ(points[0].how, "the computer missed the player's serve");
    EXPECT_EQ(points[0].rally_hits, 1);
    EXPECT_FALSE(points[0].net_fault);
}

TEST_F(RallyWatchTest, NetFaultIsCountedAndNamed) {
    ball().batStatus = "ubat";
    launch({0.3f, 1.2f, -0.3f}, {0, 0, 6});
    ASSERT_TRUE(play_until([&] { return !points.empty(); }, 1));
    EXPECT_EQ(watch.counts().net_faults, 1);
    EXPECT_EQ(points[0].winner, Side::Computer);
    EXPECT_EQ(points[0].how, "the player hit the net");
}

TEST_F(RallyWatchTest, RallyClockRunsFromTheServeNotFromTheWaitBeforeIt) {
    ball().batStatus = "abat";
    const double rally_began = engine.time();
    play_until([] { return false; }, 1);
    EXPECT_GT(watch.seconds_since_rally_end(), 0.9);   // the stuck-match clock counts the wait
    const double before_serve = engine.time();
    player_serves();
    ASSERT_TRUE(play_until([&] { return !points.empty(); }, 5));
    EXPECT_GT(points[0].rally_seconds, 0);
    EXPECT_LE(points[0].rally_seconds, engine.time() - before_serve + 1e-6);
    EXPECT_LT(points[0].rally_seconds, engine.time() - rally_began - 0.9);
    EXPECT_GE(watch.counts().longest_rally_seconds, points[0].rally_seconds);
    EXPECT_LT(watch.seconds_since_rally_end(), 0.1);
}

}  // namespace
}  // namespace rf::test
