// The back key (Escape) takes one step back for every frame it is held, and rests on the
// search panel, the name entry and under the loading overlay.
#include "menu_fixture.h"

namespace rf::test {
namespace {

// One press is never released here, so each single frame takes one more step: table, racket, main
// menu, exit dialog.
TEST_F(MenuScene, HeldOnTheTablePanelItWalksBackOneStepPerFrameToTheExitDialog) {
    open_as("Ann", 10);
    click("MenuObj/Play");
    click("SelectRacketObj/Next");
    ASSERT_TRUE(shown("SelectTableObj"));
    // The key is pressed directly because hold_back would release it and run an extra frame before
    // the panels could be checked.
    engine.input().press_key("Escape");
    frames(1);
    EXPECT_FALSE(shown("SelectTableObj"));
    EXPECT_TRUE(shown("SelectRacketObj"));
    frames(1);
    EXPECT_FALSE(shown("SelectRacketObj"));
    EXPECT_TRUE(shown("MenuObj"));
    // Arriving at the menu and opening the dialog are two steps, so the dialog must still be
    // closed on this frame.
    EXPECT_FALSE(shown("ExitDialog"));
    frames(1);
    EXPECT_TRUE(shown("ExitDialog"));
    // Thirty more held frames must neither close the dialog again nor quit the game.
    frames(30);
    EXPECT_TRUE(shown("ExitDialog"));
    EXPECT_TRUE(shown("MenuObj"));
    EXPECT_EQ(engine.scene_index(), 0);
    EXPECT_FALSE(engine.app().quit_requested);
}

TEST_F(MenuScene, FromTheStakePanelItWalksThroughDifficultyAndTable) {
    open_as("Ann", 10);
    walk_to_stakes();
    ASSERT_TRUE(shown("SlectTeamObj"));
    // hold_back(1) is one held frame and one released frame, which makes exactly one step.
    hold_back(1);
    EXPECT_TRUE(shown("DifficultyObj"));
    EXPECT_FALSE(shown("SlectTeamObj"));
    hold_back(1);
    EXPECT_TRUE(shown("SelectTableObj"));
    EXPECT_FALSE(shown("DifficultyObj"));
}

TEST_F(MenuScene, TheStorePanelGoesBackToTheMainMenu) {
    open_as("Ann", 10);
    click("MenuObj/StoreBtn");
    ASSERT_TRUE(shown("StoreObj"));
    hold_back(1);
    EXPECT_FALSE(shown("StoreObj"));
    EXPECT_TRUE(shown("MenuObj"));
    EXPECT_TRUE(shown("PlayerName"));
}

TEST_F(MenuScene, TheNameEntryIgnoresIt) {
    // With no name in the store the menu starts on the name entry.
    open();
    hold_back(20);
    EXPECT_TRUE(shown("FirstInputPanel"));
    EXPECT_FALSE(shown("ExitDialog"));
}

TEST_F(MenuScene, TheSearchPanelAndTheLoadingOverlayIgnoreIt) {
    open_as("Ann", 100);
    walk_to_stakes();
    click("SlectTeamObj/Stake10");
    hold_back(20);
    EXPECT_TRUE(shown("SelectOppObj"));
    // The search panel opens over the stake panel, so both count as shown; a step back would have
    // hidden one of them.
    EXPECT_TRUE(shown("SlectTeamObj"));
    // Found, then loading: still nothing moves.
    for (int i = 0; i < 2000 && !shown("LoadingObj"); ++i) frames(1);
    ASSERT_TRUE(shown("LoadingObj"));
    // The overlay is up while the menu scene is still the current one, which is the moment the key
    // must do nothing.
    ASSERT_EQ(engine.scene_index(), 0);
    hold_back(3);
    EXPECT_TRUE(shown("SelectOppObj"));
    EXPECT_TRUE(shown("LoadingObj"));
}

TEST_F(MenuScene, ExitOnTheDesktopQuitsCleanly) {
    engine.app().platform = Platform::Desktop;
    open_as("Ann", 10);
    hold_back(1);
    click("ExitDialog/Yes");
    EXPECT_TRUE(engine.app().quit_requested);
    // Quitting must not leave changes behind that have yet to be saved.
    EXPECT_FALSE(store().has_pending());
}

TEST_F(MenuScene, StayClosesTheExitDialog) {
    open_as("Ann", 10);
    hold_back(1);
    click("ExitDialog/No");
    EXPECT_FALSE(shown("ExitDialog"));
    EXPECT_FALSE(engine.app().quit_requested);
}

}  // namespace
}  // namespace rf::test
