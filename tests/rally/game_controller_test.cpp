// After each point the game controller keeps the game's state: 11 against at most 9 wins,
// 10-10 is deuce, and from deuce two points in a row win. A won game counts one objective for
// the level; a lost one marks the session lost. Either way the level manager decides.
#include <string>

#include "match_fixture.h"
#include "platform/engine/animator.h"

namespace rf::test {
namespace {

class Scoring : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // The rig is filled while the scene is built, so level() can be used only after this call.
        start_match();
        // With one objective left, a counted win shows as 0 and a loss leaves 1.
        level().Objectives = 1;
    }
    LevelManager& level() const { return *rig.game_controller->get<LevelManager>(); }
    /// Plays points given as 'p' (player) and 'c' (computer).
    void points(const std::string& seq) {
        // The two arms of the conditional must agree in type, hence the cast that drops the result
        // of the player's AddPoint.
        for (char c : seq) (c == 'p' ? static_cast<void>(user().AddPoint()) : ai().AddPoint());
    }
    // This writes the counters alone, and no rule runs on them. A case has to play a point
    // afterwards, or set deuce_ itself, before the controller judges the score.
    void set_score(int p, int c) {
        user().points = p;
        ai().points = c;
    }
};

TEST_F(Scoring, ElevenAgainstNineWinsAndCountsTheObjective) {
    set_score(10, 9);
    points("p");
    EXPECT_TRUE(scoring().game_over);
    EXPECT_TRUE(scoring().win_);
    EXPECT_EQ(user().points, 11);
    EXPECT_EQ(level().Objectives, 0);
    EXPECT_NE(GameManager::Instance().GameStatus, "Loose");
}

TEST_F(Scoring, TenAllIsDeuceAndTwoInARowWin) {
    // Starting one point short lets the controller find 10-10 by itself instead of being told of
    // the deuce.
    set_score(9, 10);
    points("p");
    EXPECT_TRUE(scoring().deuce_);
    EXPECT_FALSE(scoring().game_over);
    points("p");
    EXPECT_TRUE(scoring().gp_player);
    points("p");
    EXPECT_TRUE(scoring().game_over);
    EXPECT_TRUE(scoring().win_);
    EXPECT_EQ(user().points, 12);
    EXPECT_EQ(ai().points, 10);
}

TEST_F(Scoring, AdvantageLostReturnsToDeuceAndTheComputerCanWin) {
    set_score(9, 10);
    points("p");   // 10-10
    points("p");   // advantage player
    points("c");   // deuce
    EXPECT_FALSE(scoring().gp_player);
    EXPECT_FALSE(scoring().gp_ai);
    points("c");   // advantage computer
    EXPECT_TRUE(scoring().gp_ai);
    points("c");   // lost at 11-13
    EXPECT_TRUE(scoring().game_over);
    EXPECT_FALSE(scoring().win_);
    EXPECT_EQ(user().points, 11);
    EXPECT_EQ(ai().points, 13);
    EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
    EXPECT_EQ(level().Objectives, 1);
}

TEST_F(Scoring, ScoresKeepCountingThroughDeuce) {
    set_score(10, 10);
    // set_score jumped straight to 10-10, so the flag that a played point would have raised is set
    // by hand.
    scoring().deuce_ = true;
    // The score goes 11-10, 11-11, 12-11 and so on to 13-13. Neither side ever takes two in a row,
    // so the game stays open.
    points("pcpcpc");
    EXPECT_EQ(user().points, 13);
    EXPECT_EQ(ai().points, 13);
    EXPECT_FALSE(scoring().game_over);
    EXPECT_EQ(user().show_points->text, "13");
}

TEST_F(Scoring, ElevenForTheComputerLoses) {
    set_score(4, 10);
    points("c");
    EXPECT_TRUE(scoring().game_over);
    EXPECT_FALSE(scoring().win_);
    EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
}

TEST_F(Scoring, AfterTheGameNothingCountsOrSounds) {
    set_score(10, 9);
    points("p");
    auto* recorder = dynamic_cast<RecordingAudio*>(&engine.audio());
    ASSERT_NE(recorder, nullptr);
    // Dropping the winning point's own sounds leaves the later check to cover just the three
    // points played after the game.
    recorder->clear();
    points("cpc");
    EXPECT_EQ(user().points, 11);
    EXPECT_EQ(ai().points, 9);
    EXPECT_TRUE(recorder->plays().empty());
    EXPECT_EQ(user().show_points->text, "11");
    EXPECT_EQ(level().Objectives, 0);
}

TEST_F(Scoring, PointPlaysItsSoundRaisesTheFlagForThreeSecondsAndShowsTheScore) {
    auto* recorder = dynamic_cast<RecordingAudio*>(&engine.audio());
    recorder->clear();
    points("p");
    ASSERT_FALSE(recorder->plays().empty());
    EXPECT_EQ(recorder->plays().back().clip, "player_point");
    EXPECT_EQ(user().show_points->text, "1");
    auto* character = rig.character->get<Animator>();
    EXPECT_TRUE(character->get_bool("isWin"));
    points("c");
    EXPECT_TRUE(character->get_bool("isLose"));
    // The condition never holds, so this simply lets 2.9 s of game time pass. The further 0.2 s
    // below crosses the three-second mark, and by then both flags must be down.
    play_until([] { return false; }, 2.9);
    EXPECT_TRUE(character->get_bool("isWin"));
    play_until([] { return false; }, 0.2);
    EXPECT_FALSE(character->get_bool("isWin"));
    EXPECT_FALSE(character->get_bool("isLose"));
}

TEST_F(Scoring, OpponentReactsToAboutOnePointInThree) {
    int shown = 0;
    const int tries = 300;
    GameObject* picture = level().OppEmojiImage;
    ASSERT_NE(picture, nullptr);
    for (int i = 0; i < tries; ++i) {
        // Hiding the picture first means that finding it active afterwards can only come from this
        // point. Setting the score back to 0-0 keeps 300 points from ever finishing a game.
        picture->set_active(false);
        set_score(0, 0);
        (i % 2 ? static_cast<void>(user().AddPoint()) : ai().AddPoint());
        shown += picture->active_self();
    }
    // For 300 tries the count must lie between 61 and 139. At a chance of one in three the
    // standard deviation is about 8, so the margin of 40 is wide.
    EXPECT_GT(shown, tries / 3 - 40);
    EXPECT_LT(shown, tries / 3 + 40);
}

TEST_F(Scoring, WorksWithoutALevelManager) {
    // The reference is cleared after the match has started, so the winning point itself has to
    // cope with having no level to report to.
    scoring().Manager_script = nullptr;
    set_score(10, 9);
    points("p");
    EXPECT_TRUE(scoring().game_over);
}

}  // namespace
}  // namespace rf::test
