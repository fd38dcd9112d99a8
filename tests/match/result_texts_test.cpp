// What the result panels say about the coins: a won level pays twice the stake, a lost one
// takes nothing (the stake left the balance once, in the search), and no stake says so.
#include "common/MatchingHandler.h"
#include "match/match_flow_fixture.h"
#include "profile/Preferences.h"

namespace rf::test {
namespace {

class ResultTexts : public MatchFlowTest {};

TEST_F(ResultTexts, TheCoinsLineSaysWhatReallyHappenedToTheBalance) {
    struct Case {
        int stake;
        bool won;
        const char* panel;
        const char* says;
        int balance_change;
    } cases[] = {
        {10, false, "LevelFailed", "No coins lost  \xC2\xB7  a win pays 20", 0},
        {0, false, "LevelFailed", "No coins at stake", 0},
        {25, true, "LevelComplete", "+50 coins", 50},
    };
    for (const auto& c : cases) {
        MatchingHandler::Instance().MatchingCoins(c.stake);
        Preferences::Instance().Coins(100);
        start_level(2);
        if (c.won) win_game();
        else lose_game();
        game_seconds(0.2);
        ASSERT_TRUE(engine.find_any(c.panel)->active_self()) << c.panel;
        frames(1);
        EXPECT_EQ(engine.find_any(std::string(c.panel) + "/Coins")->get<Text>()->text, c.says) << c.panel;
        EXPECT_EQ(Preferences::Instance().Coins(), 100 + c.balance_change) << c.panel;
    }
}

}  // namespace
}  // namespace rf::test
