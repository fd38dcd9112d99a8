// Seconds bought in the item store go on the clock of the next timed level, once, and show
// beside it; a level without a clock leaves them for a later one.
#include "match/match_flow_fixture.h"
#include "platform/engine/store_service.h"
#include "scenes/content/level_table.h"

namespace rf::test {
namespace {

using BonusSeconds = MatchFlowTest;

int first_timed_level() {
    const auto& table = content::level_table();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].isTimeBased) return int(i) + 1;
    return 0;
}

TEST_F(BonusSeconds, TheNextTimedLevelGetsThemOnItsClockOnce) {
    const int level = first_timed_level();
    ASSERT_GT(level, 0);
    const float plain = content::level_table()[std::size_t(level - 1)].LevelTime;
    store().set_int("bonusSeconds", 45);
    auto& lm = start_level(level);
    EXPECT_FLOAT_EQ(lm.LevelTime, plain + 45 - 1);   // the first tick runs at start
    EXPECT_TRUE(showing("Timer/BonusTime"));
    EXPECT_EQ(lm.BonusTimeText->text, "+45 s");
    EXPECT_EQ(store().get_int("bonusSeconds"), 0);

    auto& again = start_level(level);
    EXPECT_FLOAT_EQ(again.LevelTime, plain - 1);
    EXPECT_FALSE(showing("Timer/BonusTime"));
}

TEST_F(BonusSeconds, ALevelWithoutAClockLeavesThemWaiting) {
    ASSERT_FALSE(content::level_table()[1].isTimeBased);
    store().set_int("bonusSeconds", 30);
    start_level(2);
    EXPECT_EQ(store().get_int("bonusSeconds"), 30);
}

}  // namespace
}  // namespace rf::test
