// The match camera drifts sideways after the player's paddle while it is within +-3, holds the
// net's score texts, and reloads the match on the R key where development aids are built in.
#include "match_fixture.h"

namespace rf::test {
namespace {

class ScoreCamera : public MatchTest {
protected:
    GameObject& camera() const { return *rig.camera; }
    void place_bat(float x) { rig.user_paddle->set_position({x, T::user_paddle.start.y, T::user_paddle.start.z}); }
};

TEST_F(ScoreCamera, FollowsThePaddleSidewaysAtItsRate) {
    // The match holds its camera still (a speed of 0); the rule is the same at any speed.
    start_match();
    park_ball();
    rig.camera_follow->speed = 2;
    place_bat(2);
    const Vec3 before = camera().position();
    frames(1);
    const float share = float(kFrame * 1.5) * rig.camera_follow->speed;
    EXPECT_NEAR(camera().position().x, before.x + (2 - before.x) * share, 1e-4);
    EXPECT_FLOAT_EQ(camera().position().y, before.y);
    EXPECT_FLOAT_EQ(camera().position().z, before.z);
}

TEST_F(ScoreCamera, StaysStillOnceThePaddleIsAtThreeOrBeyond) {
    start_match();
    park_ball();
    rig.camera_follow->speed = 2;
    for (float x : {3.f, -3.f, 3.5f}) {
        place_bat(x);
        const Vec3 before = camera().position();
        frames(3);
        EXPECT_EQ(camera().position(), before) << x;
    }
}

TEST_F(ScoreCamera, ScoreTextsStartAtZero) {
    Camera_Follow::userPoints = "7";
    Camera_Follow::aiPoints = "4";
    start_match();
    EXPECT_EQ(Camera_Follow::userPoints, "0");
    EXPECT_EQ(Camera_Follow::aiPoints, "0");
}

TEST_F(ScoreCamera, RKeyReloadsTheMatchByName) {
    options.development_tools = true;
    start_match();
    GameObject* old_ball = rig.ball;
    const ObjectId old_id = old_ball->id();
    engine.input().press_key("R");
    frames(1);
    engine.input().release_key("R");
    frames(1);
    EXPECT_EQ(engine.scene_name(), "Rallyfield");
    EXPECT_EQ(engine.object_by_id(old_id), nullptr);   // a fresh scene
    EXPECT_NE(engine.find_with_tag("ball"), nullptr);
}

TEST_F(ScoreCamera, PlayersBuildHasNoReloadKey) {
    options.development_tools = false;
    start_match();
    const ObjectId ball_id = rig.ball->id();
    engine.input().press_key("R");
    frames(1);
    engine.input().release_key("R");
    frames(1);
    EXPECT_NE(engine.object_by_id(ball_id), nullptr);   // the same match goes on
}

}  // namespace
}  // namespace rf::test
