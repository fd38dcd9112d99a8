// What the player's paddle measures each frame: a lagging position that trails it by about a
// fifth of a second, its speed over the frame, and a tilt with its sideways place.
#include <cmath>

#include "match_fixture.h"
#include "platform/base/euler_angles.h"

namespace rf::test {
namespace {

class PlayerMotion : public MatchTest {
protected:
    void SetUp() override { MatchTest::SetUp(); }
    void move_paddle(Vec3 to) { rig.user_paddle->set_position(to); }
};

TEST_F(PlayerMotion, SpeedIsDistanceOverFrameTime) {
    start_match();
    move_paddle({0, T::user_paddle.start.y, T::user_paddle.start.z});   // on the table's middle line
    frames(1);
    move_paddle({0.5f, T::user_paddle.start.y, T::user_paddle.start.z});
    frames(1);
    EXPECT_NEAR(user().object_speed(), 0.5f / (kFrame * 1.5), 1e-3);   // the match runs at 1.5
}

TEST_F(PlayerMotion, SpeedKeepsItsLastValueOverAFrameOfNoTime) {
    start_match();
    move_paddle({0.5f, T::user_paddle.start.y, T::user_paddle.start.z});
    frames(1);
    const float before = user().object_speed();
    engine.set_time_scale(0);   // paused
    move_paddle({1.5f, T::user_paddle.start.y, T::user_paddle.start.z});
    frames(1);
    EXPECT_FLOAT_EQ(user().object_speed(), before);
    EXPECT_TRUE(std::isfinite(user().object_speed()));
    // The next frame with time measures afresh, over the move since the paused frame.
    engine.set_time_scale(1.5f);
    move_paddle({2, T::user_paddle.start.y, T::user_paddle.start.z});
    frames(1);
    EXPECT_NEAR(user().object_speed(), 0.5f / (kFrame * 1.5), 1e-3);
}

TEST_F(PlayerMotion, LaggingPositionTrailsByAFifthOfASecond) {
    start_match();
    const Vec3 start = user().lagging_position();
    const Vec3 to{1, T::user_paddle.start.y, T::user_paddle.start.z};
    move_paddle(to);
    frames(1);
    // One frame of 0.025 s draws it 5 x 0.025 of the way.
    const Vec3 expected = lerp(start, to, 5 * float(kFrame * 1.5));
    EXPECT_NEAR(user().lagging_position().x, expected.x, 1e-4);
    frames(60);
    EXPECT_NEAR(user().lagging_position().x, 1, 1e-3);
}

TEST_F(PlayerMotion, TiltFollowsTheSidewaysPlace) {
    start_match();
    move_paddle({1.2f, T::user_paddle.start.y, T::user_paddle.start.z});
    frames(1);
    const Vec3 angles = rf::euler_angles_deg(rig.user_paddle->rotation());
    EXPECT_NEAR(angles.z, 1.2f * -7, 1e-3);
    EXPECT_NEAR(angles.x, 0, 1e-3);
    EXPECT_NEAR(angles.y, 0, 1e-3);
}

TEST_F(PlayerMotion, WithoutMouseTheLaggingPositionStaysAtTheOrigin) {
    before_start = [this] { user().canMoveWithMouse = false; };
    start_match();
    move_paddle({-0.7f, T::user_paddle.start.y, T::user_paddle.start.z});
    frames(20);
    EXPECT_EQ(user().lagging_position(), Vec3{});
}

TEST_F(PlayerMotion, WithoutMouseTheSwingIsThePaddlesXAndAFastMoveStillPushesAgainstIt) {
    // x -0.0005 is not far enough left to count as moving left: the push is -80.
    before_start = [this] { user().canMoveWithMouse = false; };
    start_match();
    rig.ai_paddle->teleport({4.5f, 3.2f, 6}, Quat::euler_deg(0, 180, 0));
    park_ball();
    rally_mode();
    move_paddle({-0.0005f, T::user_paddle.start.y, -2.5f});
    frames(1);
    move_paddle({-0.0005f, T::user_paddle.start.y, -2.0f});   // fast, along the table
    frames(1);
    const Vec3 p = rig.user_paddle->position();
    AI_Player::move = false;
    launch({p.x, p.y, p.z + 0.05f}, {0, 0, -1}, true);
    ball_body().set_use_gravity(false);
    Vec3 struck;
    ASSERT_TRUE(play_until_player_strikes(0.1, struck));
    EXPECT_NEAR(ai().hitDirection, -0.0005f, 1e-6);
    EXPECT_EQ(user().push_steps(), 1);
    // The push (-80 for a step) has acted by the end of that frame.
    EXPECT_NEAR(ball_body().velocity().x, struck.x - 80.f / 240.f, 0.03f);
}

}  // namespace
}  // namespace rf::test
