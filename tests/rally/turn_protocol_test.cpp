// Serve mode and rally mode of the paddles and the turn flag between them: resets put both
// paddles back in serve mode; a served ball's first contact with the computer's half switches
// both to rally mode, once per serve.
#include "match_fixture.h"

namespace rf::test {
namespace {

class TurnProtocol : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        start_match();
    }
    bool serve_mode() const {
        return user().firstServe && ai().firstServe && rig.ai_paddle->collider()->is_trigger() &&
               !rig.ai_paddle->rigidbody()->is_kinematic() && !rig.user_paddle->rigidbody()->is_kinematic();
    }
    bool rally_mode_now() const {
        return !user().firstServe && !ai().firstServe && !rig.ai_paddle->collider()->is_trigger() &&
               rig.ai_paddle->rigidbody()->is_kinematic() && rig.user_paddle->rigidbody()->is_kinematic();
    }
};

TEST_F(TurnProtocol, SceneStartsInServeModeWithTriggerPaddles) {
    EXPECT_TRUE(serve_mode());
    EXPECT_TRUE(rig.user_paddle->collider()->is_trigger());
    EXPECT_FALSE(AI_Player::move);
}

TEST_F(TurnProtocol, ResetsReturnBothPaddlesToServeMode) {
    rally_mode();
    AI_Player::move = true;
    const Vec3 user_at{0.7f, T::user_paddle.start.y, -2.2f};
    rig.user_paddle->set_position(user_at);
    rig.ai_paddle->set_position({1.1f, 1.7f, T::ai_paddle.start.z});
    frames(2);
    ai().Reset();
    user().Reset();
    EXPECT_TRUE(serve_mode());
    EXPECT_FALSE(AI_Player::move);
    EXPECT_EQ(rig.ai_paddle->position(), ai().firstPostion);
    EXPECT_EQ(rig.user_paddle->position(), user_at);   // the player's paddle stays where it is
    EXPECT_TRUE(rig.user_paddle->collider()->is_trigger());
    // And they stand still afterwards: no speed from the rally carries over.
    frames(10);
    EXPECT_EQ(rig.ai_paddle->position(), ai().firstPostion);
}

TEST_F(TurnProtocol, WithoutMouseThePlayersResetLeavesTheColliderAsItIs) {
    user().canMoveWithMouse = false;
    rig.user_paddle->collider()->set_trigger(false);
    user().Reset();
    EXPECT_FALSE(rig.user_paddle->collider()->is_trigger());
    user().canMoveWithMouse = true;
    user().Reset();
    EXPECT_TRUE(rig.user_paddle->collider()->is_trigger());
}

TEST_F(TurnProtocol, StartMoveComesTwoSecondsAfterAIServe) {
    ai().AIServe();
    play_until([] { return false; }, 1.9);
    EXPECT_FALSE(AI_Player::move);
    EXPECT_TRUE(play_until([] { return AI_Player::move; }, 0.2));
}

TEST_F(TurnProtocol, AResetCancelsTheComputersPendingServe) {
    ai().AIServe();
    frames(30);
    ai().Reset();   // the rally was set up again before the computer moved
    play_until([] { return false; }, 2.5);
    EXPECT_FALSE(AI_Player::move);
}

TEST_F(TurnProtocol, DraggingAtTheComputersWaitingBallCannotStallTheMatch) {
    // The computer is to serve; the player drags as far up the screen as it goes, toward the
    // ball waiting on the computer's side. The paddle stops short of the net, the computer
    // serves as usual, and the player's paddle still serves nothing that is not its own.
    ball().ai_serve = false;   // the reset below flips it: the computer serves
    ball().Reset();
    ASSERT_TRUE(ball().ai_serve);
    engine.input().set_pointer(640, 60);
    engine.input().set_pointer_button(true);
    EXPECT_TRUE(play_until([&] { return ball().reset; }, 4)) << "the computer never served";
    EXPECT_LT(rig.user_paddle->position().z, 0.f);
    EXPECT_EQ(ball().batStatus, "");   // nobody hit: the served ball is the computer's
    // The turn is the player's now, and it stays so: no late StartMove takes it away.
    EXPECT_FALSE(AI_Player::move);
}

TEST_F(TurnProtocol, PlayersServeSwitchesToRallyModeAtItsSecondBounce) {
    rig.ai_paddle->teleport({4.5f, 3.2f, 6}, Quat::euler_deg(0, 180, 0));
    ai().firstPostion = {4.5f, 3.2f, 6};
    rig.user_paddle->set_position({0, T::user_paddle.start.y, T::ball.player_serve_position.z - 0.1f});
    ASSERT_TRUE(play_until([&] { return ball().reset; }, 0.5));
    EXPECT_FALSE(user().firstServe);   // the player's own serve ends its serve mode at once
    EXPECT_TRUE(ai().firstServe);
    bool on_user_half_still_serving = false;
    int switches = 0;
    bool was_rally = false;
    engine.on_physics_step = [&] {
        if (ball().last_table_side() == "UserSideTable" && ai().firstServe) on_user_half_still_serving = true;
        const bool now = rally_mode_now();
        if (now && !was_rally) ++switches;
        was_rally = now;
    };
    ASSERT_TRUE(play_until([&] { return rally_mode_now(); }, 1.5));
    play_until([] { return false; }, 0.5);
    engine.on_physics_step = nullptr;
    EXPECT_TRUE(on_user_half_still_serving);
    EXPECT_EQ(ball().last_table_side(), "AiSideTable");
    EXPECT_EQ(switches, 1);
}

TEST_F(TurnProtocol, ComputersServeSwitchesAtItsFirstBounce) {
    ball().Reset();   // the computer serves the next rally
    ASSERT_TRUE(ball().ai_serve);
    rig.user_paddle->teleport({-4.5f, 3.2f, -6}, Quat::identity());
    ASSERT_TRUE(play_until([&] { return ball().reset; }, 4));   // it came and served
    EXPECT_TRUE(serve_mode());
    ASSERT_TRUE(play_until([&] { return !ball().last_table_side().empty(); }, 1));
    EXPECT_EQ(ball().last_table_side(), "AiSideTable");
    EXPECT_TRUE(rally_mode_now());
}

TEST_F(TurnProtocol, ComputersServeThatReachesThePlayerUntouchedIsServedAnew) {
    // Serve mode, the computer has served (its turn is over), the ball comes straight at the
    // player's paddle without touching the computer's half.
    const Vec3 p = rig.user_paddle->position();
    AI_Player::move = false;
    launch({p.x, p.y, p.z + 0.3f}, {0, 0, -6}, true);
    ball_body().set_use_gravity(false);
    ASSERT_TRUE(play_until([] { return AI_Player::move; }, 0.3));
    EXPECT_FALSE(user().firstServe);
    EXPECT_EQ(ball().batStatus, "");         // served, not hit
    EXPECT_TRUE(ball().serve_in_flight());
}

TEST_F(TurnProtocol, PlayersServeThatReachesTheComputerUntouchedIsServedBack) {
    const Vec3 p = rig.ai_paddle->position();
    AI_Player::move = true;   // the player has served
    launch({p.x, p.y - 0.05f, p.z - 0.3f}, {0, 0, 6}, true);
    ball_body().set_use_gravity(false);
    ASSERT_TRUE(play_until([] { return !AI_Player::move; }, 0.3));
    EXPECT_LT(ball_body().velocity().z, 0);
    EXPECT_TRUE(ai().firstServe);
    EXPECT_EQ(ball().batStatus, "");
}

}  // namespace
}  // namespace rf::test
