// What the menu does when its scene loads: the starting coins, the levels won and the stake
// locks they open, the difficulty draw, and the stored name or the name entry.
#include "menu_fixture.h"

namespace rf::test {
namespace {

// With no coins and no grant mark in the store, the menu takes the first-run path: it pays 60
// coins, sets "firstcoin" to 1 and shows the name entry instead of the menu. The video offer stays
// hidden because the balance is no longer zero.
TEST_F(MenuScene, AFirstRunGrantsSixtyCoinsAndAsksForAName) {
    open();
    EXPECT_EQ(coins(), 60);
    EXPECT_EQ(store().get_int("firstcoin", 0), 1);
    EXPECT_EQ(text("Coins"), "60");
    EXPECT_TRUE(shown("FirstInputPanel"));
    EXPECT_FALSE(shown("MenuObj"));
    EXPECT_FALSE(shown("WatchVideoPanel"));
    const int d = GameManager::Instance().Dificullity;
    EXPECT_TRUE(d == 0 || d == 1) << d;
    EXPECT_EQ(engine.time_scale(), 1.5f);
    EXPECT_EQ(engine.app().target_frame_rate, 60);
    // The grant and its mark were saved together.
    EXPECT_FALSE(store().has_pending());
}

TEST_F(MenuScene, AnEmptyPurseLaterOffersAVideoAndGrantsNothing) {
    open_as("Ann", 0);
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(shown("WatchVideoPanel"));
    EXPECT_TRUE(shown("MenuObj"));
    // The scene holds the ad dispatcher, so the panel offers the video.
    EXPECT_TRUE(shown("WatchVideoPanel/WatchVideo"));
}

// The store is filled by hand instead of through open_as, because the dispatcher has to go
// inactive after the load but before the frames in which the menu looks for it. The "firstcoin"
// mark stops the grant, so the balance stays at 0 and the panel still opens, just without its
// video button.
TEST_F(MenuScene, WithoutAnAdDispatcherNoVideoIsOffered) {
    store().set_string("PlayerName", "Ann");
    store().set_int("firstcoin", 1);
    store().set_int("coins", 0);
    engine.load_scene_now(0);
    engine.find("ads")->set_active(false);   // out of sight of the menu's look-up
    frames(2);
    EXPECT_TRUE(shown("WatchVideoPanel"));
    EXPECT_FALSE(shown("WatchVideoPanel/WatchVideo"));
    EXPECT_FALSE(shown("EnoughCoinsObj/WatchVideo"));
}

// The grant depends on an empty balance as well as a missing mark. The check is has_key, since
// reading with a default of 0 could not tell a missing mark from a stored 0.
TEST_F(MenuScene, CoinsInHandNeitherGrantNorMarkTheGrant) {
    store().set_int("coins", 5);
    open();
    EXPECT_EQ(coins(), 5);
    EXPECT_FALSE(store().has_key("firstcoin"));
}

struct LockCase {
    int winning;
    bool first_locked, second_locked;
};
class StakeLocks : public MenuScene, public ::testing::WithParamInterface<LockCase> {};

// Both locks open strictly above their limits: 10 wins keep the first stake locked and 11 open it,
// 20 keep the second locked and 21 open it.
TEST_P(StakeLocks, LevelsWonOpenTheLockedStakes) {
    store().set_int("Winning", GetParam().winning);
    MainMenu& m = open_as("Ann", 100);
    EXPECT_EQ(m.LockedMatchingPanels[0]->active_self(), GetParam().first_locked);
    EXPECT_EQ(m.LockedMatchingPanels[1]->active_self(), GetParam().second_locked);
    for (auto* t : m.WinningText) EXPECT_EQ(t->text, std::to_string(GetParam().winning));
}
INSTANTIATE_TEST_SUITE_P(Wins, StakeLocks,
                         ::testing::Values(LockCase{0, true, true}, LockCase{10, true, true}, LockCase{11, false, true},
                                           LockCase{20, false, true}, LockCase{21, false, false}));

// A balance of 1000 would cover the 500 stake, so only the lock can be what refuses it.
TEST_F(MenuScene, ALockedStakeCannotBeChosen) {
    open_as("Ann", 1000);
    walk_to_stakes();
    click("SlectTeamObj/Stake500");
    frames(1);
    EXPECT_FALSE(shown("SelectOppObj"));
    EXPECT_EQ(coins(), 1000);
}

TEST_F(MenuScene, TheDifficultyPanelLeavesTheDrawAsItWas) {
    open_as("Ann", 100);
    const int drawn = GameManager::Instance().Dificullity;
    MainMenu& m = menu();
    for (int val : {0, 1, 2, -7}) m.SelectDifficulty(val);
    EXPECT_EQ(GameManager::Instance().Dificullity, drawn);
    EXPECT_EQ(text("DifficultyObj/DifficultyText"), m.DifficultyNames[std::size_t(drawn)]);
}

// The loop ends once both values have turned up. With an even draw, 40 loads would miss one of
// them about once in 2^39 runs. The draw indexes seen directly, so it must stay within 0 and 1.
TEST_F(MenuScene, EveryLoadDrawsTheDifficultyAgain) {
    store().set_string("PlayerName", "Ann");
    bool seen[2] = {false, false};
    for (int i = 0; i < 40 && !(seen[0] && seen[1]); ++i) {
        engine.load_scene_now(0);
        frames(1);
        seen[GameManager::Instance().Dificullity] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
}  // namespace rf::test
