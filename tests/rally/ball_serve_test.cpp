// A serve launches the ball away from the serving paddle: 2.7 down, 12 along the paddle's
// forward and 2.8 to the ball's right, added to whatever the ball was doing. With the scene's
// physics the serve bounces on the server's half and then on the other.
#include <vector>

#include "match_fixture.h"

namespace rf::test {
namespace {

class BallServe : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        start_match();
    }
    /// The halves the served ball touches until it falls below the table or 2 s pass.
    std::vector<std::string> halves_after_serve(GameObject& server) {
        park_paddles();
        std::vector<std::string> halves;
        engine.on_physics_step = [&] {
            for (const auto& c : engine.physics().began()) {
                GameObject* a = engine.object_by_id(engine.physics().user(c.a));
                GameObject* b = engine.object_by_id(engine.physics().user(c.b));
                GameObject* other = a == rig.ball ? b : b == rig.ball ? a : nullptr;
                if (other && (other->name() == "UserSideTable" || other->name() == "AiSideTable"))
                    halves.push_back(other->name());
            }
        };
        ball().Serve(&server);
        play_until([&] { return halves.size() >= 2 || rig.ball->position().y < T::table.top - 0.2f; }, 2);
        engine.on_physics_step = nullptr;
        return halves;
    }
};

TEST_F(BallServe, ImpulsesAddToTheBallsMotion) {
    ball_body().set_velocity({0.5f, 0, 0});
    ball().Serve(rig.user_paddle);
    const Vec3 v = ball_body().velocity();
    const float m = T::ball.mass;
    EXPECT_NEAR(v.x, 0.5f + float(ball().factor) * T::ball.serve_sideways / m, 1e-4);
    EXPECT_NEAR(v.y, -2.7f / m, 1e-4);
    EXPECT_NEAR(v.z, 12 / m, 1e-4);
    EXPECT_TRUE(ball().reset);
    EXPECT_TRUE(ball_body().use_gravity());
    EXPECT_TRUE(ball().serve_in_flight());
}

TEST_F(BallServe, SidewaysImpulseGoesToTheSideItDraws) {
    // Whoever serves, the push goes along the ball's own right (+x) times the drawn side, and
    // over a few serves both sides come up.
    bool seen[2] = {false, false};
    for (int i = 0; i < 16; ++i) {
        for (GameObject* server : {rig.ai_paddle, rig.user_paddle}) {
            ball_body().set_velocity({});
            ball().Serve(server);
            ASSERT_TRUE(ball().factor == -1 || ball().factor == 1);
            seen[ball().factor > 0] = true;
            const float sideways = T::ball.serve_sideways * float(ball().factor) / T::ball.mass;
            // The server's forward push is turned by its yaw; the drawn side is what is left.
            const float forward_x = server->forward().x * 12 / T::ball.mass;
            EXPECT_NEAR(ball_body().velocity().x, sideways + forward_x, 1e-4);
        }
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(BallServe, TheMessageFromAPaddleServes) {
    EXPECT_TRUE(engine.send_message(*rig.ball, "Serve", rig.user_paddle));
    EXPECT_TRUE(ball().reset);
    EXPECT_GT(ball_body().velocity().z, 0);
}

TEST_F(BallServe, PlayersServeBouncesOnItsHalfThenOnTheComputers) {
    rig.ball->teleport(T::ball.player_serve_position, Quat::identity());
    const auto halves = halves_after_serve(*rig.user_paddle);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0], "UserSideTable");
    EXPECT_EQ(halves[1], "AiSideTable");
}

TEST_F(BallServe, ComputersServeBouncesOnItsHalfThenOnThePlayers) {
    rig.ball->teleport(T::ball.computer_serve_position, Quat::identity());
    const auto halves = halves_after_serve(*rig.ai_paddle);
    ASSERT_EQ(halves.size(), 2u);
    EXPECT_EQ(halves[0], "AiSideTable");
    EXPECT_EQ(halves[1], "UserSideTable");
}

}  // namespace
}  // namespace rf::test
