// The computer's paddle: the difficulty sets how fast it follows and how it aims; it follows
// the ball only in its turn, never below 1.4 and only within x +-4; it returns every touch in
// rally mode with a sideways part from the player's swing, flipped, halved or its own x.
#include <array>
#include <cmath>

#include "match_fixture.h"
#include "platform/engine/renderable.h"
#include "platform/base/euler_angles.h"

namespace rf::test {
namespace {

class AiPaddle : public MatchTest {
protected:
    /// Makes the computer's paddle return a ball from its position at height `paddle_y`.
    Vec3 returned_at;   // where the ball was after the step of the return

    Vec3 return_from(Vec3 paddle_at, float hit_direction) {
        park_ball();
        rally_mode();
        rig.user_paddle->teleport({-4.5f, 3.2f, -6}, Quat::identity());
        rig.ai_paddle->set_position(paddle_at);
        AI_Player::move = false;   // not tracking: the paddle stands still
        frames(1);
        ai().hitDirection = hit_direction;
        // A ball coming straight at the paddle's face from the player's side.
        launch({paddle_at.x, paddle_at.y - 0.05f, paddle_at.z - 0.4f}, {0, 0, 5}, true);
        ball_body().set_use_gravity(false);
        Vec3 v;
        bool returned = false;
        engine.on_physics_step = [&] {
            if (!returned && ball().batStatus == "abat") {
                returned = true;
                v = ball_body().velocity();
                returned_at = rig.ball->position();
            }
        };
        play_until([&] { return returned; }, 0.5);
        engine.on_physics_step = nullptr;
        EXPECT_TRUE(returned);
        return v;
    }
};

struct DifficultyCase {
    int level;
    float bat_speed;
    bool pro;
    friend std::ostream& operator<<(std::ostream& o, const DifficultyCase& c) { return o << "difficulty " << c.level; }
};
class AiDifficulty : public AiPaddle, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(AiDifficulty, TableSetsSpeedAndAim) {
    difficulty = GetParam().level;
    before_start = [this] {
        ai().batSpeed = 3.5f;   // the scene's values, kept for an unknown difficulty
        ai().pro_mode = false;
    };
    start_match();
    EXPECT_FLOAT_EQ(ai().batSpeed, GetParam().bat_speed);
    EXPECT_EQ(ai().pro_mode, GetParam().pro);
}

INSTANTIATE_TEST_SUITE_P(Levels, AiDifficulty,
                         ::testing::Values(DifficultyCase{0, 6, false}, DifficultyCase{1, 10, false},
                                           DifficultyCase{2, 10, true}, DifficultyCase{3, 3.5f, false},
                                           DifficultyCase{-1, 3.5f, false}));

TEST_F(AiPaddle, FollowsTheBallAtItsRateAndHeightInItsTurn) {
    difficulty = 0;   // 6 per second
    start_match();
    rig.ai_paddle->teleport({0, 1.8f, T::ai_paddle.start.z}, Quat::euler_deg(0, 180, 0));
    launch({1, 1.3f, 1}, {}, true);
    ball_body().set_use_gravity(false);
    AI_Player::move = true;
    frames(1);
    const float share = float(kFrame * 1.5) * 6;
    const Vec3 p = rig.ai_paddle->position();
    EXPECT_NEAR(p.x, 1 * share, 1e-4);
    EXPECT_NEAR(p.y, 1.8f + (1.5f - 1.8f) * share, 1e-4);   // toward the ball's height + 0.2
    EXPECT_FLOAT_EQ(p.z, T::ai_paddle.start.z);             // never along the table
}

TEST_F(AiPaddle, KeepsItsHeightWhileTheBallIsOverThePlayersHalf) {
    start_match();
    rig.ai_paddle->teleport({0, 1.8f, T::ai_paddle.start.z}, Quat::euler_deg(0, 180, 0));
    launch({1, 1.3f, -1}, {}, true);
    ball_body().set_use_gravity(false);
    AI_Player::move = true;
    frames(3);
    EXPECT_FLOAT_EQ(rig.ai_paddle->position().y, 1.8f);
    EXPECT_GT(rig.ai_paddle->position().x, 0.2f);
}

TEST_F(AiPaddle, StandsStillOutOfItsTurnAndWhenTheGameIsOver) {
    start_match();
    launch({1, 1.3f, 1}, {}, true);
    ball_body().set_use_gravity(false);
    const Vec3 start = rig.ai_paddle->position();
    frames(5);
    EXPECT_EQ(rig.ai_paddle->position(), start);   // move is false
    AI_Player::move = true;
    scoring().game_over = true;
    frames(5);
    EXPECT_EQ(rig.ai_paddle->position(), start);
}

TEST_F(AiPaddle, StopsFollowingBeyondFourUntilReset) {
    start_match();
    rig.ai_paddle->set_position({4, 1.8f, T::ai_paddle.start.z});
    launch({0, 1.3f, 1}, {}, true);
    ball_body().set_use_gravity(false);
    AI_Player::move = true;
    frames(5);
    EXPECT_FLOAT_EQ(rig.ai_paddle->position().x, 4);
    ai().Reset();
    EXPECT_EQ(rig.ai_paddle->position(), ai().firstPostion);
}

TEST_F(AiPaddle, NeverSinksBelowItsLowest) {
    start_match();
    rig.ai_paddle->set_position({0, 1.2f, T::ai_paddle.start.z});
    frames(1);
    EXPECT_FLOAT_EQ(rig.ai_paddle->position().y, AI_Player::kLowest);
}

TEST_F(AiPaddle, TiltsWithItsSidewaysPlaceAndKeepsFacingThePlayer) {
    start_match();
    rig.ai_paddle->set_position({1.5f, 1.8f, T::ai_paddle.start.z});
    frames(2);
    EXPECT_NEAR(rig.ai_paddle->forward().z, -1, 1e-4);
    const Vec3 angles = rf::euler_angles_deg(rig.ai_paddle->rotation());
    EXPECT_NEAR(angles.z, 1.5f * -10, 1e-2);
    EXPECT_NEAR(std::fabs(angles.y), 180, 1e-2);
}

struct ReturnCase {
    float paddle_y;
    float lift;
    float forward;
    friend std::ostream& operator<<(std::ostream& o, const ReturnCase& c) { return o << "paddle at " << c.paddle_y; }
};
class AiReturnHeights : public AiPaddle, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(AiReturnHeights, LowerPaddleLiftsMoreAndSlower) {
    difficulty = 1;
    start_match();
    const Vec3 v = return_from({0, GetParam().paddle_y, T::ai_paddle.start.z}, 0);
    EXPECT_NEAR(v.y, GetParam().lift / T::ball.mass, 0.06f);
    EXPECT_NEAR(v.z, -GetParam().forward / T::ball.mass, 0.06f);
    EXPECT_FALSE(AI_Player::move);   // the player's turn
    EXPECT_FLOAT_EQ(ai().speed, 15);
}

INSTANTIATE_TEST_SUITE_P(Heights, AiReturnHeights,
                         ::testing::Values(ReturnCase{1.54f, 4, 10}, ReturnCase{1.6f, 2, 15}, ReturnCase{1.75f, 1.5f, 15}));

TEST_F(AiPaddle, WideReturnIsPulledBackByHalf) {
    difficulty = 1;
    start_match();
    const Vec3 v = return_from({1.8f, 1.6f, T::ai_paddle.start.z}, 1.0f);
    EXPECT_FLOAT_EQ(ai().hitDirection, -0.5f);
    // -0.5 x 2 along the paddle's right, which points to -x when it faces the player.
    EXPECT_NEAR(v.x, 0.5f * 2 * std::cos(18 * 3.14159265f / 180) / T::ball.mass, 0.05f);
}

TEST_F(AiPaddle, MiddleReturnKeepsItsSizeAndFlipsSignHalfTheTime) {
    difficulty = 1;
    start_match();
    int flipped = 0;
    const int tries = 40;
    for (int i = 0; i < tries; ++i) {
        return_from({1.0f, 1.6f, T::ai_paddle.start.z}, 1.0f);
        EXPECT_FLOAT_EQ(std::fabs(ai().hitDirection), 1.0f);
        flipped += ai().hitDirection < 0;
        ball().batStatus.clear();
    }
    EXPECT_GT(flipped, tries / 5);
    EXPECT_LT(flipped, tries * 4 / 5);
}

TEST_F(AiPaddle, HardestLevelAimsByItsOwnPlace) {
    difficulty = 2;
    start_match();
    for (float x : {1.8f, 1.0f}) {
        return_from({x, 1.6f, T::ai_paddle.start.z}, 1.0f);
        EXPECT_FLOAT_EQ(ai().hitDirection, x);
        ball().batStatus.clear();
    }
}

TEST_F(AiPaddle, ReturnedBallStartsOffThePaddleTowardThePlayer) {
    difficulty = 1;
    start_match();
    return_from({0, 1.6f, T::ai_paddle.start.z}, 0);
    // Seated 0.1 in front of the contact on the paddle's face, then moved on for the rest of
    // the step: never inside or behind the paddle.
    const float face = T::ai_paddle.start.z - T::ai_paddle.half_extents.z;
    EXPECT_LT(returned_at.z, face - 0.1f + 0.01f);
    EXPECT_GT(returned_at.z, face - 0.2f);
}

TEST_F(AiPaddle, TouchInServeModeOutOfItsTurnDoesNothing) {
    start_match();
    // The waiting ball touching the paddle before StartMove: the turn flag is still false.
    park_ball();
    const Vec3 p = rig.ai_paddle->position();
    launch({p.x, p.y, p.z - 0.05f}, {}, true);
    ball_body().set_use_gravity(false);
    ball().reset = false;
    frames(3);
    EXPECT_FALSE(ball().reset);
    EXPECT_EQ(ball_body().velocity(), Vec3{});
}

TEST_F(AiPaddle, RacketColourIsOneOfFiveEachAboutAFifth) {
    const std::array<Color, 5> colours = {Color{0, 1, 0, 1}, Color{1, 235 / 255.f, 4 / 255.f, 1}, Color{0, 0, 1, 1},
                                          Color{1, 0, 0, 1}, Color{0.5f, 0.5f, 0.5f, 1}};
    std::array<int, 5> seen{};
    const int matches = 200;
    start_match();
    for (int i = 0; i < matches; ++i) {
        engine.load_scene_now(2);
        frames(1);
        const Color c = rig.ai_paddle->get<MeshRenderer>()->material->color;
        bool known = false;
        for (std::size_t k = 0; k < colours.size(); ++k)
            if (c == colours[k]) {
                ++seen[k];
                known = true;
            }
        EXPECT_TRUE(known);
    }
    for (int n : seen) {
        EXPECT_GT(n, matches / 5 / 2);
        EXPECT_LT(n, matches / 5 * 2);
    }
}

}  // namespace
}  // namespace rf::test
