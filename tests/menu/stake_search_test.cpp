// The stake and the staged search: a balance of at least the stake is enough, the count shows
// 0 first and ends at the stake, exactly the stake leaves the balance one coin per step, a
// count cut short by the scene change takes the rest at once, and the search ends in the
// level selection.
#include "menu_fixture.h"
#include "platform/engine/animator.h"

namespace rf::test {
namespace {

class Search : public MenuScene {
protected:
    /// Frames until the level selection has loaded (or a bound is reached); the frames taken.
    int until_level_selection() {
        int n = 0;
        while (engine.scene_index() == 0 && n < 3000) {
            frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(Search, ABalanceBelowTheStakeIsRefusedWithThePopup) {
    open_as("Ann", 19);
    walk_to_stakes();
    click("SlectTeamObj/Stake20");
    EXPECT_TRUE(shown("EnoughCoinsObj"));
    EXPECT_EQ(text("EnoughCoinsObj/Message"), "You need 1 more coins.");
    EXPECT_FALSE(shown("SelectOppObj"));
    game_seconds(20);
    EXPECT_EQ(coins(), 19);
    EXPECT_EQ(MatchingHandler::Instance().MatchingCoins(), 0);
    EXPECT_EQ(engine.scene_index(), 0);
}

TEST_F(Search, ABalanceEqualToTheStakeIsEnoughAndTheCountTakesExactlyIt) {
    open_as("Ann", 20);
    walk_to_stakes();
    click("SlectTeamObj/Stake20");
    EXPECT_TRUE(shown("SelectOppObj"));
    EXPECT_TRUE(shown("SlectTeamObj"));   // beneath the search
    EXPECT_EQ(text("SelectOppObj/OppCoinsText"), "20");
    EXPECT_EQ(text("SelectOppObj/MyCoinsText"), "0");
    EXPECT_EQ(MatchingHandler::Instance().MatchingCoins(), 20);

    // One coin per step of 0.05 s of game time, each step saved and shown.
    std::vector<int> seen;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        const int shown_count = std::stoi(text("SelectOppObj/MyCoinsText"));
        if (seen.empty() || seen.back() != shown_count) seen.push_back(shown_count);
        EXPECT_EQ(coins(), 20 - shown_count);
        EXPECT_EQ(text("Coins"), std::to_string(coins()));
        EXPECT_FALSE(store().has_pending());
    }
    ASSERT_EQ(seen.size(), 21u);
    for (int i = 0; i <= 20; ++i) EXPECT_EQ(seen[std::size_t(i)], i);
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(shown("SelectOppObj/MatchingCOinAnimations"));
}

TEST_F(Search, ANegativeStakeIsNoStake) {
    open_as("Ann", 50);
    walk_to_stakes();
    menu().SelectMyFlag(-5);
    EXPECT_FALSE(shown("SelectOppObj"));
    EXPECT_FALSE(shown("EnoughCoinsObj"));
    EXPECT_EQ(coins(), 50);
}

TEST_F(Search, TheTimelineRunsFromTheStakeToTheLevelSelection) {
    open_as("Ann", 100);
    walk_to_stakes();
    click("SlectTeamObj/Stake10");
    const double chosen = engine.time();
    MainMenu& m = menu();
    EXPECT_EQ(text("SelectOppObj/InternetCheck"), "Searching Player!");
    EXPECT_EQ(text("SelectOppObj/Name"), "Finding Player");
    EXPECT_TRUE(shown("SelectOppObj/MatchingCOinAnimations"));
    ASSERT_GE(m.SelectionTime, 5);
    ASSERT_LE(m.SelectionTime, 9);

    auto* animator = at("SelectOppObj").get<Animator>();
    while (!animator->get_bool("isSelected") && engine.time() - chosen < 30) frames(1);
    EXPECT_NEAR(engine.time() - chosen, m.SelectionTime, 0.05);
    EXPECT_FALSE(shown("SelectOppObj/TeamMatchObj"));

    while (!shown("SelectOppObj/TeamMatchObj") && engine.time() - chosen < 30) frames(1);
    EXPECT_NEAR(engine.time() - chosen, m.SelectionTime + 3, 0.05);
    EXPECT_FALSE(shown("SelectOppObj/InternetCheck"));
    const std::string opponent = text("SelectOppObj/Name");
    EXPECT_NE(std::find(m.OppName.begin(), m.OppName.begin() + 9, opponent), m.OppName.begin() + 9) << opponent;
    const std::string country = text("SelectOppObj/CountryName");
    EXPECT_NE(std::find(m.OppCountryName.begin(), m.OppCountryName.begin() + 9, country),
              m.OppCountryName.begin() + 9);
    EXPECT_EQ(text("SelectOppObj/TeamMatchObj/MatchingPlayerName"), "Ann");
    EXPECT_EQ(text("SelectOppObj/TeamMatchObj/OppMatchingPlayerName"), opponent);
    EXPECT_EQ(GameManager::Instance().OpponentName, opponent);   // the match's HUD shows it

    while (!shown("LoadingObj") && engine.time() - chosen < 30) frames(1);
    EXPECT_NEAR(engine.time() - chosen, m.SelectionTime + 6, 0.05);
    const int search = m.SelectionTime;   // the menu goes with its scene
    until_level_selection();
    EXPECT_EQ(engine.scene_index(), 1);
    EXPECT_NEAR(engine.time() - chosen, search + 8, 0.1);
    EXPECT_EQ(MatchingHandler::Instance().MatchingCoins(), 10);
    EXPECT_EQ(coins(), 90);
}

TEST_F(Search, OfflineOnlyTheTextsChange) {
    engine.app().reachability = Reachability::NotReachable;
    open_as("Ann", 100);
    walk_to_stakes();
    click("SlectTeamObj/Stake10");
    EXPECT_EQ(text("SelectOppObj/InternetCheck"), "No connection: searching offline...");
    EXPECT_EQ(text("SelectOppObj/InternetCheck").find("Error"), std::string::npos) << "offline is no fault";
    EXPECT_EQ(text("SelectOppObj/Name"), "Offline");
    bool logged = false;
    for (auto& line : log_peek()) logged |= line.text == "Error. Check internet connection!";
    EXPECT_TRUE(logged);
    until_level_selection();
    EXPECT_EQ(engine.scene_index(), 1);
    EXPECT_EQ(coins(), 90);
}

TEST_F(Search, ACountCutShortByTheSceneChangeTakesTheRestAtOnce) {
    store().set_int("Winning", 25);   // the 500 stake is open
    open_as("Ann", 600);
    walk_to_stakes();
    click("SlectTeamObj/Stake500");
    until_level_selection();
    ASSERT_EQ(engine.scene_index(), 1);
    // 500 coins at 0.05 s each need 25 s; the search ends within 17 s.
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(MatchingHandler::Instance().MatchingCoins(), 500);
    EXPECT_FALSE(store().has_pending());
}

TEST_F(Search, OnlyOneSearchRunsPerVisit) {
    open_as("Ann", 100);
    walk_to_stakes();
    click("SlectTeamObj/Stake10");
    menu().SelectMyFlag(20);
    until_level_selection();
    EXPECT_EQ(MatchingHandler::Instance().MatchingCoins(), 10);
    EXPECT_EQ(coins(), 90);
}

TEST_F(Search, TheSearchPanelShowsTheFirstFlag) {
    MainMenu& m = open_as("Ann", 100);
    walk_to_stakes();
    click("SlectTeamObj/Stake10");
    EXPECT_EQ(m.Myflag->sprite, m.FlagSprite[0]);
}

}  // namespace
}  // namespace rf::test
