// The match's HUD says who plays and what for: both names beside the scores, the level's line
// with its objective, and the clock only on a timed level.
#include "match/match_flow_fixture.h"
#include "platform/engine/store_service.h"
#include "profile/store_keys.h"
#include "scenes/content/level_table.h"

namespace rf::test {
namespace {

class MatchHud : public MatchFlowTest {
protected:
    std::string text_of(const char* path) { return object(path).get<Text>()->text; }
};

TEST_F(MatchHud, TheNamesAreTheStoredOneAndTheSearchedOpponentOrTheirDefaults) {
    start_level(2);
    EXPECT_EQ(text_of("HudStrip/PlayerName"), "Player");
    EXPECT_EQ(text_of("HudStrip/OpponentName"), "Computer");

    // A typed name is shown as typed, markup included.
    store().set_string(store_keys::PlayerName, "<b>Ana</b> & Co");
    GameManager::Instance().OpponentName = "Kenji";
    start_level(2);
    const Text& mine = *object("HudStrip/PlayerName").get<Text>();
    EXPECT_EQ(mine.text, "<b>Ana</b> & Co");
    EXPECT_FALSE(mine.rich);
    EXPECT_EQ(text_of("HudStrip/OpponentName"), "Kenji");
}

TEST_F(MatchHud, TheLevelLineSaysTheObjectiveAndTheClockShowsOnlyOnATimedLevel) {
    const auto& table = content::level_table();
    for (int level = 1; level <= int(table.size()); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const bool timed = table[std::size_t(level - 1)].isTimeBased;
        start_level(level);
        const std::string line = text_of("HudStrip/LevelLine");
        EXPECT_EQ(line.rfind("Level " + std::to_string(level) + " - ", 0), 0u) << line;
        EXPECT_EQ(line.find("clock") != std::string::npos, timed) << line;
        EXPECT_EQ(line.find("tutorial") != std::string::npos, level == content::kTutorialLevel) << line;
        EXPECT_EQ(showing("Timer"), timed);
    }
}

}  // namespace
}  // namespace rf::test
