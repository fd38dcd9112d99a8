// The match controller from start to result: the countdown, the level check, the reward, the
// unlock and the ways out of the result panels.
#include <climits>

#include "common/MatchingHandler.h"
#include "match/match_flow_fixture.h"
#include "platform/engine/store_service.h"
#include "profile/Preferences.h"
#include "scenes/content/level_table.h"

namespace rf::test {
namespace {

using LevelLifecycle = MatchFlowTest;

// Plays matches through the MatchFlowTest fixture and checks what the controller leaves behind in
// panels, sounds, coins, unlocks and time scale. start_level() begins a match, optionally letting
// a callback adjust the LevelManager first; win_game() or lose_game() then reports the outcome,
// and the result panel follows 0.1 game seconds later, which is why tests advance 0.2 before
// looking. A match starts at time scale 1.5, stands at 0 while paused or decided, and goes on at
// 1.2 after a pause. Preferences, MatchingHandler, GameManager and the store keep their values
// between matches of one test, so cases set what they depend on.
int level_count() { return int(content::level_table().size()); }
// Returns a level number counted from 1, or -1 if the table has no such level. The tutorial's
// level is passed over because it carries a second objective, so one won game would not finish it.
int first_level(bool timed) {
    for (int i = 0; i < level_count(); ++i)
        if (content::level_table()[std::size_t(i)].isTimeBased == timed && i + 1 != content::kTutorialLevel) return i + 1;
    return -1;
}

TEST_F(LevelLifecycle, ATimedLevelCountsDownTurnsRedAndIsLostAtZero) {
    // The callback's value is in place before the first tick, which takes the clock from 30 to 29.
    auto& lm = start_level(first_level(true), [](LevelManager& m) { m.LevelTime = 30; });
    ASSERT_TRUE(lm.timer_enabled());
    auto& clock = *lm.Game_Elements.Timer_txt;
    EXPECT_TRUE(showing("Timer"));
    EXPECT_EQ(clock.text, "00:29");   // the first tick runs at start

    // The extra hundredth puts the check just past the thirteenth tick instead of on its edge: 29
    // - 13 = 16, the last second shown in white.
    real_seconds(13.01);
    EXPECT_EQ(clock.text, "00:16");
    EXPECT_EQ(clock.color, Color::white());
    EXPECT_FALSE(showing("CoundDownSFX"));
    real_seconds(1);
    EXPECT_EQ(clock.text, "00:15");
    EXPECT_EQ(clock.color, Color::red());
    EXPECT_TRUE(showing("CoundDownSFX"));

    real_seconds(15);
    EXPECT_EQ(clock.text, "00:00");
    EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
    EXPECT_EQ(plays_of("level_failed"), 1);
    EXPECT_FALSE(showing("CoundDownSFX"));
    EXPECT_FALSE(showing("LevelFailed"));   // 0.1 s after the decision
    EXPECT_FALSE(showing("Background_SFX"));

    game_seconds(0.1);
    EXPECT_TRUE(showing("LevelFailed"));
    EXPECT_EQ(engine.time_scale(), 0.f);
    // Frames still run at time scale 0, so a clock that had not stopped would show it here.
    frames(600);
    EXPECT_EQ(clock.text, "00:00");   // the clock stopped with the level
}

TEST_F(LevelLifecycle, TheClockCountsRealSecondsOfPlayOnly) {
    // The match runs at 1.5 times real time; the clock still takes a real minute per minute,
    // and a paused match or an open instruction panel holds it.
    auto& lm = start_level(first_level(true), [](LevelManager& m) { m.LevelTime = 120; });
    auto& clock = *lm.Game_Elements.Timer_txt;
    ASSERT_EQ(engine.time_scale(), 1.5f);
    // 119 - 10 = 109 seconds, or 01:49. Counted in game time at 1.5, the same stretch would take
    // off 15 and read 01:44.
    real_seconds(10);
    EXPECT_EQ(clock.text, "01:49");   // 119 after the first tick, ten real seconds later
    lm.PauseGame();
    real_seconds(20);
    EXPECT_EQ(clock.text, "01:49");
    lm.ResumeGame();
    // 109 - 5 = 104 seconds, or 01:44. Play now runs at the resumed match's scale of 1.2, which
    // must not change the clock's pace either.
    real_seconds(5);
    EXPECT_EQ(clock.text, "01:44");
    lm.ShowInstruction();
    real_seconds(20);
    EXPECT_EQ(clock.text, "01:44");
    lm.HideInstruction();
    real_seconds(1);
    EXPECT_EQ(clock.text, "01:43");
}

TEST_F(LevelLifecycle, TheClockReadsMinutesAndSeconds) {
    // 91 less the first tick is 90 seconds, so both the minute and the remainder of 30 have to be
    // worked out.
    auto& lm = start_level(first_level(true), [](LevelManager& m) { m.LevelTime = 91; });
    EXPECT_EQ(lm.Game_Elements.Timer_txt->text, "01:30");
}

TEST_F(LevelLifecycle, AnUntimedLevelHidesTheClockAndLeavesTheDecisionToTheRally) {
    auto& lm = start_level(first_level(false));
    EXPECT_FALSE(lm.timer_enabled());
    EXPECT_FALSE(showing("Timer"));
    // Ten minutes of game time without a result: an empty GameStatus means the level is still
    // undecided.
    game_seconds(600);
    EXPECT_EQ(GameManager::Instance().GameStatus, "");
    EXPECT_FALSE(showing("LevelFailed"));
    EXPECT_EQ(engine.time_scale(), 1.5f);
}

TEST_F(LevelLifecycle, TheLevelEndsWhenNoObjectiveIsLeftOrTheGameIsLost) {
    // A won game takes one off the objectives and completes the level when none is left; a lost
    // game fails it whatever the count.
    struct Case {
        const char* what;
        int objectives;
        bool lose;
        const char* panel;   // null: the level goes on
        const char* sound;
    } cases[] = {
        {"a won game with one objective left", 1, false, "LevelComplete", "level_complete"},
        {"a won game with two objectives left", 2, false, nullptr, nullptr},
        {"a lost game with time left", 1, true, "LevelFailed", "level_failed"},
        {"a lost game with objectives to spare", 2, true, "LevelFailed", "level_failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sounds of the previous case would otherwise be counted in plays_of().
        audio().clear();
        auto& lm = start_level(first_level(true), [&](LevelManager& m) {
            m.LevelTime = 300;
            m.Objectives = c.objectives;
        });
        if (c.lose) lose_game();
        else win_game();
        game_seconds(0.2);
        // Looks at all three result panels so that a wrong one showing beside the right one fails
        // too. The null test comes first because a std::string must not be built from a null
        // pointer.
        for (const char* panel : {"LevelComplete", "FinalComplete", "LevelFailed"})
            EXPECT_EQ(showing(panel), c.panel && std::string(panel) == c.panel) << panel;
        EXPECT_EQ(engine.time_scale(), c.panel ? 0.f : 1.5f);
        if (c.sound) {
            EXPECT_EQ(plays_of(c.sound), 1);
        }
        if (!c.panel) {
            EXPECT_EQ(lm.Objectives, c.objectives - 1);
        }
    }
}

TEST_F(LevelLifecycle, WinningTheHighestUnlockedLevelUnlocksTheNext) {
    const int last = level_count();
    // The unlock moves when the level played is the highest one open: 3 played with 3 open gives
    // 4, while 3 played with 4 open stays at 4. The last level has nothing after it, so the value
    // stays and FinalComplete shows instead.
    struct Case {
        int unlocked, played, expect_unlocked;
        const char* panel;
    } cases[] = {
        {1, 1, 2, "LevelComplete"},
        {3, 3, 4, "LevelComplete"},
        {4, 3, 4, "LevelComplete"},   // a lower level again unlocks nothing
        {last, last, last, "FinalComplete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked) + ", played " + std::to_string(c.played));
        Preferences::Instance().Level(c.unlocked);
        // One objective makes a single won game enough, also on level 1, whose tutorial adds a
        // second.
        start_level(c.played, [](LevelManager& m) { m.Objectives = 1; });
        win_game();
        game_seconds(0.2);
        EXPECT_EQ(Preferences::Instance().Level(), c.expect_unlocked);
        // Reads the store as well, so an unlock held in Preferences but not stored would fail.
        EXPECT_EQ(rf::store().get_int("level"), c.expect_unlocked);
        EXPECT_TRUE(showing(c.panel));
    }
}

TEST_F(LevelLifecycle, AWonLevelPaysTwiceTheStakeAndCountsTheWin) {
    Preferences::Instance().Coins(100);
    // A stake of 25 pays 2 x 25 = 50, which takes 100 coins to 150.
    MatchingHandler::Instance().MatchingCoins(25);
    auto& lm = start_level(2);
    EXPECT_EQ(lm.Coins->text, "100");
    win_game();
    game_seconds(0.2);
    EXPECT_EQ(Preferences::Instance().Coins(), 150);
    EXPECT_EQ(lm.Coins->text, "150");
    EXPECT_EQ(rf::store().get_int("Winning"), 1);
    EXPECT_EQ(MatchingHandler::Instance().MatchingCoins(), 25);   // the stake stays for the next win

    // The second match sets no stake of its own and still pays 50, from 150 to 200.
    start_level(2);
    win_game();
    game_seconds(0.2);
    EXPECT_EQ(Preferences::Instance().Coins(), 200);
    EXPECT_EQ(rf::store().get_int("Winning"), 2);
}

TEST_F(LevelLifecycle, ALostLevelPaysNothing) {
    Preferences::Instance().Coins(100);
    MatchingHandler::Instance().MatchingCoins(25);
    start_level(2);
    lose_game();
    game_seconds(0.2);
    EXPECT_EQ(Preferences::Instance().Coins(), 100);
    // Asks for the key and not its value, since a stored zero would also read as no wins.
    EXPECT_FALSE(rf::store().has_key("Winning"));
    EXPECT_EQ(Preferences::Instance().Level(), 1);
}

TEST_F(LevelLifecycle, TheRewardStopsAtTheLargestIntInsteadOfOverflowing) {
    // In the first row a reward of 200 meets room for 10; in the second, 2 x 50 = 100 fills the
    // room exactly, so the limit itself must be reachable. The last two rows also hold the count
    // of wins at the largest int.
    struct Case {
        int coins, stake, winning;
        int expect_coins, expect_winning;
    } cases[] = {
        {INT_MAX - 10, 100, 0, INT_MAX, 1},
        {INT_MAX - 100, 50, 0, INT_MAX, 1},          // exactly full
        {5, INT_MAX, INT_MAX, INT_MAX, INT_MAX},     // twice the stake alone is beyond an int
        {INT_MAX, INT_MAX, INT_MAX - 1, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " + 2 x " + std::to_string(c.stake));
        Preferences::Instance().Coins(c.coins);
        MatchingHandler::Instance().MatchingCoins(c.stake);
        // Set for each row because the store keeps the count from the one before.
        rf::store().set_int("Winning", c.winning);
        auto& lm = start_level(2);
        win_game();
        game_seconds(0.2);
        EXPECT_EQ(Preferences::Instance().Coins(), c.expect_coins);
        EXPECT_EQ(lm.Coins->text, std::to_string(c.expect_coins));
        EXPECT_EQ(rf::store().get_int("Winning"), c.expect_winning);
    }
}

TEST_F(LevelLifecycle, ALevelIsDecidedOnceWhateverReportsAfterIt) {
    // The tutorial may finish after the game has decided the level; that late objective must
    // neither pay nor sound again.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        Preferences::Instance().Coins(0);
        MatchingHandler::Instance().MatchingCoins(10);
        audio().clear();
        auto& lm = start_level(2);
        if (won) win_game();
        else lose_game();
        // Plays the late report by hand: one objective fewer, then another level check. After a
        // loss the lower count could pass for a finished level, so the decision already made has
        // to win.
        lm.Objectives -= 1;
        lm.OnLevelCheck();
        game_seconds(0.2);
        // Twice the stake of 10, paid once; a second payment would give 40.
        EXPECT_EQ(Preferences::Instance().Coins(), won ? 20 : 0);
        // The two counts are added so that a late win sound after a lost level fails as well.
        EXPECT_EQ(plays_of("level_complete") + plays_of("level_failed"), 1);
        EXPECT_EQ(showing("LevelComplete"), won);
        EXPECT_EQ(showing("LevelFailed"), !won);
    }
}

TEST_F(LevelLifecycle, TheBackKeyPausesOnceWhilePlaying) {
    auto& lm = start_level(2);
    // The key stays down for three frames, so a handler that acted on a held key instead of a new
    // press would switch the pause back and forth.
    engine.input().press_key("Escape");
    frames(3);
    EXPECT_TRUE(lm.paused());
    EXPECT_TRUE(showing("GamePause"));
    EXPECT_EQ(engine.time_scale(), 0.f);
    EXPECT_TRUE(audio().paused());
    engine.input().release_key("Escape");
    frames(1);

    button("GamePause/Resume").click();
    frames(1);
    EXPECT_FALSE(lm.paused());
    EXPECT_FALSE(showing("GamePause"));
    // Resuming sets 1.2 and does not bring back the 1.5 of the start.
    EXPECT_EQ(engine.time_scale(), 1.2f);
    EXPECT_FALSE(audio().paused());
}

TEST_F(LevelLifecycle, TheBackKeyDoesNothingOverAResultOrExitPanel) {
    for (const char* panel : {"LevelComplete", "FinalComplete", "LevelFailed", "GameExit"}) {
        SCOPED_TRACE(panel);
        auto& lm = start_level(2);
        // Shown directly, without playing to a result, so what is tested is that the back key
        // heeds a visible panel.
        object(panel).set_active(true);
        engine.input().press_key("Escape");
        frames(2);
        // Released so that the press in the next case counts as a new one.
        engine.input().release_key("Escape");
        EXPECT_FALSE(lm.paused());
        EXPECT_FALSE(showing("GamePause"));
    }
}

TEST_F(LevelLifecycle, TheBackKeyLeavesAnOpenInstructionPanelFrozenUntilItCloses) {
    auto& lm = start_level(2);
    button("InstructionButton").click();
    frames(1);
    ASSERT_TRUE(showing("Instruction_Panel"));
    engine.input().press_key("Escape");
    frames(2);
    engine.input().release_key("Escape");
    frames(1);
    EXPECT_FALSE(lm.paused());
    EXPECT_FALSE(showing("GamePause"));
    // The instruction panel holds the time here, not a pause, so the key must neither open
    // GamePause nor set the match going again.
    EXPECT_EQ(engine.time_scale(), 0.f);

    button("Instruction_Panel/Close").click();
    frames(1);
    // Closing this panel gives back the starting scale of 1.5, unlike Resume, which sets 1.2.
    EXPECT_EQ(engine.time_scale(), 1.5f);
    EXPECT_FALSE(showing("Instruction_Panel"));
}

TEST_F(LevelLifecycle, PauseAndResumeCannotRestartAnEndedLevel) {
    auto& lm = start_level(2);
    win_game();
    game_seconds(0.2);
    // Both calls are made on a decided level: a resume that ignored the result would start time
    // again behind the result panel.
    lm.PauseGame();
    lm.ResumeGame();
    lm.ShowInstruction();
    EXPECT_EQ(engine.time_scale(), 0.f);
    EXPECT_FALSE(showing("GamePause"));
    EXPECT_FALSE(showing("Instruction_Panel"));
}

TEST_F(LevelLifecycle, TheResultPanelsLeadToTheirScenes) {
    const int last = level_count();
    // The part of the button's path before the slash decides how the test reaches it. Next goes
    // back to scene 2 with the level raised from 1 to 2; the other buttons leave the current level
    // as it was.
    struct Case {
        int level;
        const char* button;
        int scene;            // -1: nothing happens
        int current_after;
    } cases[] = {
        {1, "LevelComplete/Next", 2, 2},
        {3, "LevelComplete/Retry", 1, 3},
        {3, "LevelComplete/MainMenu", 0, 3},
        {last, "FinalComplete/Retry", 1, last},
        {last, "FinalComplete/MainMenu", 0, last},
        {4, "GamePause/Retry", 1, 4},
        {4, "GameExit/Yes", 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        start_level(c.level, [](LevelManager& m) { m.Objectives = 1; });
        const std::string path = c.button;
        if (path.rfind("GamePause", 0) == 0) {
            manager().PauseGame();
        } else if (path.rfind("GameExit", 0) == 0) {
            // GameExit opens from the pause panel, so the match is paused first and Exit clicked
            // there.
            manager().PauseGame();
            button("GamePause/Exit").click();
        } else {
            win_game();
            game_seconds(0.2);
        }
        ASSERT_TRUE(button(c.button).click());
        // The loading screen has to be up right after the click, before the frame in which the
        // scene changes.
        EXPECT_TRUE(showing("LoadingScreen"));
        frames(1);
        EXPECT_EQ(engine.scene_index(), c.scene);
        EXPECT_EQ(GameManager::Instance().CurrentLevel, c.current_after);
    }
}

TEST_F(LevelLifecycle, NextOnTheLastLevelDoesNothing) {
    const int last = level_count();
    auto& lm = start_level(last);
    // Called directly, because the last level ends in FinalComplete and not in the panel whose
    // Next button is tested above.
    lm.NextLevel();
    frames(1);
    EXPECT_EQ(engine.scene_index(), 2);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, last);
    EXPECT_FALSE(showing("LoadingScreen"));
}

TEST_F(LevelLifecycle, TheFirstMatchOfARunWaitsBehindItsInstructions) {
    // The counter is static and outlasts a match; zero makes the next match count as the first of
    // the run.
    LevelManager::InstructionCounter = 0;
    start_level(2);
    EXPECT_TRUE(showing("Instructions"));
    EXPECT_EQ(LevelManager::InstructionCounter, 1);
    EXPECT_EQ(engine.time_scale(), 0.f);
    button("Instructions/GotIt").click();
    frames(1);
    EXPECT_FALSE(showing("Instructions"));
    EXPECT_EQ(engine.time_scale(), 1.2f);

    // The counter is 1 by now, so this match starts at once and at 1.5.
    start_level(2);   // a second match of the run
    EXPECT_FALSE(showing("Instructions"));
    EXPECT_EQ(engine.time_scale(), 1.5f);
}

TEST_F(LevelLifecycle, TheControllerRegistersItselfAndLetsGoWithItsScene) {
    auto& lm = start_level(2);
    EXPECT_EQ(LevelManager::manager, &lm);
    EXPECT_EQ(lm.current_level(), 2);
    EXPECT_TRUE(GameManager::Instance().isFirstTime);
    // The change of scene happens in the next frame and ends the controller's life, so lm must not
    // be used after it.
    engine.load_scene(1);
    frames(1);
    // The static pointer has to be cleared with the scene, or later callers would reach a
    // controller that is gone.
    EXPECT_EQ(LevelManager::manager, nullptr);
}

TEST_F(LevelLifecycle, TheStartClearsTheOutcomeOfThePreviousMatch) {
    // GameManager outlives the scene, so a lost match leaves this value behind; without a reset
    // the new match would begin as already lost.
    GameManager::Instance().GameStatus = "Loose";
    start_level(2);
    EXPECT_EQ(GameManager::Instance().GameStatus, "");
    EXPECT_FALSE(showing("LevelFailed"));
}

}  // namespace
}  // namespace rf::test
