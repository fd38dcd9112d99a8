// The tutorial: its steps in order, the gap between them, and the objective it completes.
#include "match/GameTutorial.h"
#include "match/match_flow_fixture.h"
#include "scenes/content/level_table.h"

namespace rf::test {
namespace {

// tutorial() looks the object up on each call, so no reference is carried from one level's scene
// to the next. It dereferences the result, so the running level must be the one that carries the
// tutorial.
class Tutorial : public MatchFlowTest {
protected:
    GameTutorial& tutorial() { return *object("GameTutorial").get<GameTutorial>(); }
    int steps() { return int(tutorial().Instruction.size()); }
};

TEST_F(Tutorial, OnlyTheTutorialLevelCarriesIt) {
    start_level(content::kTutorialLevel);
    EXPECT_NE(engine.find_any("GameTutorial"), nullptr);
    start_level(content::kTutorialLevel + 1);
    EXPECT_EQ(engine.find_any("GameTutorial"), nullptr);
}

TEST_F(Tutorial, TheFirstStepShowsAtStart) {
    start_level(content::kTutorialLevel);
    EXPECT_TRUE(showing("MsgPanel"));
    EXPECT_TRUE(showing("GameTutorial/Step1"));
    EXPECT_FALSE(showing("GameTutorial/Step2"));
    EXPECT_TRUE(tutorial().waiting());
    // Steps count from one, and a step that is showing but not yet taken is still the next one.
    EXPECT_EQ(tutorial().next_step(), 1);
}

TEST_F(Tutorial, TheFirstStepWaitsForHowToPlayToBeDismissed) {
    LevelManager::InstructionCounter = 0;   // the first match of the run shows "How to play"
    start_level(content::kTutorialLevel);
    EXPECT_TRUE(showing("Instructions"));
    EXPECT_FALSE(showing("MsgPanel"));
    EXPECT_FALSE(showing("GameTutorial/Step1"));

    button("Instructions/GotIt").click();
    EXPECT_FALSE(showing("Instructions"));
    EXPECT_TRUE(showing("MsgPanel"));
    EXPECT_TRUE(showing("GameTutorial/Step1"));
    EXPECT_TRUE(tutorial().waiting());

    // A later pause and resume does not show the first step again.
    button("GameTutorial/Step1/OK").click();
    manager().PauseGame();
    manager().ResumeGame();
    EXPECT_FALSE(showing("GameTutorial/Step1"));
}

TEST_F(Tutorial, StepsAreTakenOnlyInOrderAndOnce) {
    start_level(content::kTutorialLevel);
    // Step 2 is asked for while step 1 is up: the call must change nothing.
    tutorial().ShowInstruction(2);
    EXPECT_TRUE(showing("GameTutorial/Step1"));
    EXPECT_TRUE(tutorial().waiting());

    button("GameTutorial/Step1/OK").click();
    EXPECT_FALSE(showing("GameTutorial/Step1"));
    EXPECT_FALSE(showing("MsgPanel"));
    tutorial().ShowInstruction(1);   // the same step again, during the gap
    tutorial().ShowInstruction(2);   // the next one before it shows
    // The count moves on as soon as step 1 is taken, although step 2 appears only after the gap.
    EXPECT_EQ(tutorial().next_step(), 2);

    // The two waits bracket the three-second gap: nothing at 2.9, the step at 3.01.
    game_seconds(2.9);
    EXPECT_FALSE(showing("GameTutorial/Step2"));
    game_seconds(0.11);
    EXPECT_TRUE(showing("GameTutorial/Step2"));
    EXPECT_TRUE(showing("MsgPanel"));
}

TEST_F(Tutorial, TheFinishedWalkCountsOneObjectiveThreeSecondsAfterTheLastStep) {
    auto& lm = start_level(content::kTutorialLevel);
    // Read before the walk, so the checks below are about the change and not about the level's own
    // count.
    const int objectives = lm.Objectives;
    for (int step = 1; step < steps(); ++step) {
        tutorial().ShowInstruction(step);
        // Each wait outlasts the gap, so the next step is up when the loop asks for it. Without
        // the wait the call would be ignored, as the test above shows.
        game_seconds(3.01);
    }
    tutorial().ShowInstruction(steps());
    game_seconds(2.9);
    EXPECT_EQ(lm.Objectives, objectives);
    game_seconds(0.11);
    EXPECT_EQ(lm.Objectives, objectives - 1);
    EXPECT_FALSE(tutorial().waiting());
    EXPECT_FALSE(showing("MsgPanel"));
}

TEST_F(Tutorial, TheTutorialLevelNeedsBothTheTutorialAndTheGame) {
    // The level starts with two objectives, one for the tutorial and one for the won game. Either
    // half alone takes the count from 2 to 1 and must leave the level running; the second half
    // ends it, in whichever order they come.
    for (bool tutorial_first : {true, false}) {
        SCOPED_TRACE(tutorial_first ? "tutorial first" : "game first");
        start_level(content::kTutorialLevel);
        auto finish_tutorial = [&] {
            for (int step = 1; step <= steps(); ++step) {
                tutorial().ShowInstruction(step);
                // The wait after the last step matters too, since the objective is counted only
                // when it has passed.
                game_seconds(3.01);
            }
        };
        if (tutorial_first) finish_tutorial();
        else win_game();
        game_seconds(0.2);
        EXPECT_FALSE(showing("LevelComplete"));
        if (tutorial_first) win_game();
        else finish_tutorial();
        game_seconds(0.2);
        EXPECT_TRUE(showing("LevelComplete"));
    }
}

TEST_F(Tutorial, AStepIsNotTakenWhileTheMatchIsHeld) {
    auto& lm = start_level(content::kTutorialLevel);
    lm.PauseGame();
    // Ignored under the pause: taking the step here would set the match moving behind the pause
    // panel. The same call works after the resume.
    tutorial().ShowInstruction(1);
    EXPECT_EQ(engine.time_scale(), 0.f);
    EXPECT_TRUE(tutorial().waiting());
    lm.ResumeGame();
    tutorial().ShowInstruction(1);
    EXPECT_FALSE(tutorial().waiting());
    EXPECT_EQ(engine.time_scale(), 1.5f);
}

}  // namespace
}  // namespace rf::test
