// A player who stands still must not keep a rally alive for ever: a paddle placed in the path
// of the computer's serve and never moved again gets the ball back for a while, but every
// rally is decided within 20 s of game time, at every difficulty.
#include <cstdint>
#include <cstdio>

#include "match_fixture.h"
#include "platform/base/random.h"

namespace rf::test {
namespace {

constexpr std::uint64_t kServeSeed = 11;

struct StillPaddleCase {
    int difficulty;
    float depth;   // where the paddle stands along the table
};

class StillPaddle : public MatchTest, public ::testing::WithParamInterface<StillPaddleCase> {
protected:
    /// Lets the computer serve with the player's paddle out of the way and gives the x where
    /// the served ball comes down through the paddle's height at `depth`.
    float serve_crossing(float depth) {
        flat_paddles = false;   // the scene as it plays
        start_match();
        park_paddles();
        rig.ai_paddle->teleport(T::ai_paddle.start, T::ai_paddle_facing(difficulty));
        ai().firstPostion = T::ai_paddle.start;
        ball().ai_serve = false;
        random().reseed(kServeSeed);   // the serve draws its side: the same draw both times
        ball().Reset();   // flips: the computer serves
        float x = 0;
        bool found = false;
        play_until([&] {
            const Vec3 b = rig.ball->position();
            if (ball().reset && b.z < depth && !found) {
                x = b.x;
                found = true;
            }
            return found;
        }, 8);
        EXPECT_TRUE(found) << "the computer's serve never reached depth " << depth;
        return x;
    }
};

TEST_P(StillPaddle, EveryRallyIsDecidedWithinTwentySeconds) {
    const auto c = GetParam();
    difficulty = c.difficulty;
    const float x = serve_crossing(c.depth);

    // The same serve again, now with the paddle standing in its path.
    rig.user_paddle->teleport({x, T::user_paddle.start.y, c.depth}, Quat::identity());
    rig.drag->x_pos_collider->set_position({0, T::table.top, c.depth});
    rig.ai_paddle->teleport(T::ai_paddle.start, T::ai_paddle_facing(difficulty));
    ai().firstPostion = T::ai_paddle.start;
    const int points_before = total_points();
    ball().ai_serve = false;
    random().reseed(kServeSeed);
    ball().Reset();
    int touches = 0;
    bool last_move = AI_Player::move;
    const bool decided = play_until([&] {
        if (AI_Player::move && !last_move) ++touches;
        last_move = AI_Player::move;
        return total_points() != points_before;
    }, 20);
    // The turn passed to the computer twice at least (its serve, then the racket's return): the
    // still racket did play the ball back, so the case is about a rally and not a missed serve.
    EXPECT_GE(touches, 2) << "difficulty " << c.difficulty << ": the still racket never returned the serve";
    EXPECT_TRUE(decided) << "difficulty " << c.difficulty << ": still rallying after 20 s, " << touches
                         << " touches";
}

INSTANTIATE_TEST_SUITE_P(AtEveryDifficulty, StillPaddle,
                         ::testing::Values(StillPaddleCase{0, -2.75f}, StillPaddleCase{1, -2.75f},
                                           StillPaddleCase{2, -2.75f}, StillPaddleCase{0, -2.2f},
                                           StillPaddleCase{1, -2.2f}, StillPaddleCase{1, -3.2f}));

}  // namespace
}  // namespace rf::test
