// "Play again" on the main menu: offered once a match followed a search, it goes with the last
// stake straight to the search (the stake still counted out, the search still staged) and on
// to the level selection, skipping the racket, table, difficulty and stake panels.
#include "menu_fixture.h"

namespace rf::test {
namespace {

class PlayAgain : public MenuScene {
protected:
    /// As the menu finds things after a match for a stake of `stake` against "Mira Holt".
    void after_a_match(int stake) {
        auto& session = GameManager::Instance();
        session.MatchPlayed = true;
        session.OpponentName = "Mira Holt";
        MatchingHandler::Instance().MatchingCoins(stake);
    }
    int until_level_selection() {
        int n = 0;
        for (; engine.scene_index() == 0 && n < 3000; ++n) frames(1);
        return n;
    }
};

TEST_F(PlayAgain, IsNotOfferedBeforeAMatch) {
    open_as("Ann", 100);
    EXPECT_FALSE(shown("MenuObj/PlayAgainBtn"));
    MatchingHandler::Instance().MatchingCoins(20);   // a search left for the level selection's back button
    GameManager::Instance().OpponentName = "Mira Holt";
    open_as("Ann", 100);
    EXPECT_FALSE(shown("MenuObj/PlayAgainBtn"));
}

TEST_F(PlayAgain, TakesTheLastStakeThroughTheCountAndTheSearchToTheLevelSelection) {
    after_a_match(20);
    open_as("Ann", 100);
    ASSERT_TRUE(shown("MenuObj/PlayAgainBtn"));
    EXPECT_EQ(text("MenuObj/PlayAgainBtn"), "Play again: 20 coins");
    click("MenuObj/PlayAgainBtn");
    EXPECT_TRUE(shown("SelectOppObj"));
    EXPECT_TRUE(shown("SlectTeamObj"));   // under the search, as after a choice
    EXPECT_FALSE(shown("MenuObj"));
    EXPECT_FALSE(shown("SelectRacketObj"));
    EXPECT_FALSE(shown("DifficultyObj"));
    EXPECT_EQ(text("SelectOppObj/OppCoinsText"), "20");
    EXPECT_EQ(text("SelectionPlayerName"), "Ann");
    game_seconds(0.5);
    EXPECT_GT(menu().counted_coins(), 0) << "the stake is counted out as ever";
    until_level_selection();
    EXPECT_EQ(engine.scene_index(), 1);
    EXPECT_EQ(coins(), 80);
    EXPECT_EQ(MatchingHandler::Instance().MatchingCoins(), 20);
}

TEST_F(PlayAgain, ShortOfTheStakeItStopsOnTheStakePanelWithThePopup) {
    after_a_match(50);
    open_as("Ann", 30);
    click("MenuObj/PlayAgainBtn");
    EXPECT_TRUE(shown("SlectTeamObj"));
    EXPECT_TRUE(shown("EnoughCoinsObj"));
    EXPECT_FALSE(shown("SelectOppObj"));
    EXPECT_EQ(coins(), 30);
    click("EnoughCoinsObj/Close");
    click("SlectTeamObj/Stake10");   // a smaller stake still plays
    EXPECT_TRUE(shown("SelectOppObj"));
}

}  // namespace
}  // namespace rf::test
