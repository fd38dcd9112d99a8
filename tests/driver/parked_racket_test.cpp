// Standing still does not win: a racket that only follows the ball across, parked as near the
// net as the drag lets it go, wins fewer points than the same follower behind its end line,
// and at the hardest difficulty neither wins most of the points played.
#include <gtest/gtest.h>

#include "app/host/bot_runs.h"
#include "app/host/run_options.h"
#include "platform/base/log.h"

namespace rf {
namespace {

struct Share {
    int won = 0, played = 0;
};

Share follower_share(ParkedAt where, int difficulty, int games) {
    RunOptions o;
    o.headless = true;
    o.seed = 2;
    o.difficulty = difficulty;
    o.parked = where;
    o.bot_games = games;
    log_set_echo(false);
    const BotGamesResult r = play_bot_games(o);
    return {r.counts.player_points, r.counts.points};
}

TEST(ParkedRacket, NearTheNetWinsNoMoreThanFromBehindTheEnd) {
    for (int difficulty : {0, 1}) {
        const Share near = follower_share(ParkedAt::Near, difficulty, 2);
        const Share back = follower_share(ParkedAt::Back, difficulty, 2);
        ASSERT_GT(near.played, 0);
        ASSERT_GT(back.played, 0);
        EXPECT_LE(double(near.won) / near.played, double(back.won) / back.played)
            << "difficulty " << difficulty << ": near the net " << near.won << " of " << near.played
            << ", from the back " << back.won << " of " << back.played;
    }
}

TEST(ParkedRacket, AtTheHardestDifficultyNeitherWinsMostPoints) {
    for (ParkedAt where : {ParkedAt::Near, ParkedAt::Back}) {
        const Share s = follower_share(where, 2, 1);
        EXPECT_LE(2 * s.won, s.played) << (where == ParkedAt::Near ? "near the net" : "from the back") << ": "
                                       << s.won << " of " << s.played;
    }
}

}  // namespace
}  // namespace rf
