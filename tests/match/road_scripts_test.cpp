// The player's road through the driver: the scripts in tests/scripts, run as `rally run --
// --headless --script` runs them, with what each dump must show.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "match/script_run.h"
#include "platform/store/key_value_store.h"
#include "scenes/content/level_table.h"

namespace rf::test {
namespace {

// The number of level buttons the first test walks through comes from the level table, so that
// test follows the table when levels are added or removed.
const int kLevels = int(content::level_table().size());

class Road : public ::testing::Test {
protected:
    // Empty until prepare_profile names a directory. Both run and TearDown read empty as "no
    // prepared profile": run then leaves the options' own data_dir alone, and TearDown removes
    // nothing.
    std::filesystem::path data_dir;

    void TearDown() override {
        if (!data_dir.empty()) {
            std::error_code ec;
            // The overload with an error code does not throw, so a directory that cannot be
            // removed does not turn a passed test into a failed one.
            std::filesystem::remove_all(data_dir, ec);
        }
    }

    /// A profile that has reached `level`, as the game would have saved it.
    void prepare_profile(int level) {
        // The random suffix keeps test processes that run side by side from sharing one profile.
        data_dir = std::filesystem::temp_directory_path() / ("rallyfield-road-" + std::to_string(std::random_device{}()));
        auto store = KeyValueStore::open(data_dir / "profile.db");
        store->set_int("level", level);
        // The level has to be on disk before run starts, because the game gets only the directory
        // and opens the profile for itself.
        ASSERT_TRUE(store->flush());
    }

    /// Runs a script from tests/scripts; the match's scripts start at level selection.
    std::vector<Dump> run(const std::string& script_name, std::uint64_t seed = 1, int first_scene = 1) {
        RunOptions options;
        options.seed = seed;
        options.first_scene = first_scene;
        if (!data_dir.empty()) options.data_dir = data_dir.string();
        return run_test_script(script_name, options);
    }
};

TEST_F(Road, AFreshProfilePicksLevelOneAndTheMatchLoadsBehindTheBar) {
    auto d = run("level_select_pick.script");
    // The dumps are indexed below, so a script that printed fewer must end the test here instead
    // of reading past the vector. The same guard opens the other tests.
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].scene(), 1);
    EXPECT_TRUE(d[0].interactable("Level1"));
    // A fresh profile has only level 1 unlocked, so the loop starts at 2 and covers the rest of
    // the table.
    for (int level = 2; level <= kLevels; ++level)
        EXPECT_FALSE(d[0].interactable("Level" + std::to_string(level))) << level;
    EXPECT_FALSE(d[0].active("Load_Screen"));

    EXPECT_EQ(d[1].scene(), 1);
    EXPECT_TRUE(d[1].active("Load_Screen"));
    EXPECT_EQ(d[1].text("Load_Screen/LoadingText"), "Loading.");
    EXPECT_EQ(d[1].session()["CurrentLevel"].number, 1);
    EXPECT_EQ(d[1].session()["SessionStatus"].number, 1);
    // Two dumps during the load show the bar moving: the later value must be larger, yet still
    // under 0.9, so the second dump is known to fall before the load ends.
    EXPECT_GT(d[2].value("Load_Screen/FillBar"), d[1].value("Load_Screen/FillBar"));
    EXPECT_LT(d[2].value("Load_Screen/FillBar"), 0.9);

    EXPECT_EQ(d[3].scene(), 2);
    EXPECT_TRUE(d[3].active("GameController"));
    EXPECT_TRUE(d[3].active("Instructions"));
    EXPECT_FALSE(d[3].active("GameTutorial/Step1"));   // it opens once "How to play" is dismissed
    EXPECT_FALSE(d[3].active("Timer"));   // level 1 is not timed
    EXPECT_EQ(d[3].text("Coins"), "0");
}

/// What every won first level shows: the panel, the match held, the profile moved on.
void expect_level_one_won(const Dump& d) {
    // These are EXPECTs throughout, so the calling test still goes on to check what its button did
    // after the win.
    EXPECT_EQ(d.scene(), 2);
    EXPECT_TRUE(d.active("LevelComplete")) << "the bot did not win level 1";
    EXPECT_FALSE(d.active("LevelFailed"));
    // The match is held by a time scale of 0 while the panel is up; the callers then check which
    // scale each way out leaves behind.
    EXPECT_EQ(d.time_scale(), 0);
    EXPECT_EQ(d.store_int("level"), 2);
    EXPECT_EQ(d.store_int("Winning"), 1);
    EXPECT_FALSE(d.active("GameTutorial/Step1"));
    EXPECT_FALSE(d.active("MsgPanel"));
}

TEST_F(Road, TheBotWinsLevelOneAndNextPlaysLevelTwo) {
    auto d = run("win_level1_then_next.script");
    ASSERT_EQ(d.size(), 2u);
    expect_level_one_won(d[0]);
    // The scene index stays 2 because the next level is the match scene again; the session's
    // CurrentLevel is what tells the two apart.
    EXPECT_EQ(d[1].scene(), 2);
    EXPECT_EQ(d[1].session()["CurrentLevel"].number, 2);
    EXPECT_EQ(d[1].time_scale(), 1.5);
    EXPECT_FALSE(d[1].active("Instructions"));   // once per run
    EXPECT_FALSE(d[1].active("LevelComplete"));
    EXPECT_EQ(d[1].object("GameTutorial").kind, Json::Kind::Null);   // level 2 has no tutorial
}

TEST_F(Road, RetryAfterAWonLevelReturnsToLevelSelection) {
    auto d = run("win_level1_then_retry.script");
    ASSERT_EQ(d.size(), 2u);
    expect_level_one_won(d[0]);
    EXPECT_EQ(d[1].scene(), 1);
    EXPECT_TRUE(d[1].interactable("Level1"));
    // Winning level 1 stored "level" as 2, so exactly one more button opens: 2 can be clicked and
    // 3 cannot.
    EXPECT_TRUE(d[1].interactable("Level2"));
    EXPECT_FALSE(d[1].interactable("Level3"));
    EXPECT_EQ(d[1].time_scale(), 0);   // level selection keeps the scale the match left
}

TEST_F(Road, MainMenuAfterAWonLevelLoadsTheMenu) {
    auto d = run("win_level1_then_main_menu.script");
    ASSERT_EQ(d.size(), 2u);
    expect_level_one_won(d[0]);
    EXPECT_EQ(d[1].scene(), 0);
}

TEST_F(Road, ATimedLevelIsLostOnTime) {
    // Level 3 is entry 2 of the table, and the profile must have reached it before the script can
    // play it.
    prepare_profile(3);
    auto d = run("timed_level_lost.script");
    ASSERT_EQ(d.size(), 3u);
    ASSERT_TRUE(content::level_table()[2].isTimeBased);
    EXPECT_EQ(d[0].scene(), 2);
    EXPECT_TRUE(d[0].active("Timer"));
    // The expected clock is derived from the table, not written out: a LevelTime of 90 would give
    // 89, formatted as "01:29".
    const int shown = int(content::level_table()[2].LevelTime) - 1;   // the first tick runs at start
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", shown / 60, shown % 60);
    EXPECT_EQ(d[0].text("Timer/Timer_txt"), clock);

    const std::string late = d[1].text("Timer/Timer_txt");
    // The text is "MM:SS", so the first three characters must be "00:" and the number after them
    // is the seconds left. "00:12" gives 12, inside the accepted range of 1 to 15, where the clock
    // is red and the countdown sound is on.
    EXPECT_EQ(late.substr(0, 3), "00:") << late;
    EXPECT_LE(std::stoi(late.substr(3)), 15) << late;
    EXPECT_GT(std::stoi(late.substr(3)), 0) << late;
    EXPECT_EQ(d[1].object("Timer/Timer_txt")["color"].string, "#ff0000ff");
    EXPECT_TRUE(d[1].active("CoundDownSFX"));
    EXPECT_FALSE(d[1].active("LevelFailed"));

    EXPECT_EQ(d[2].text("Timer/Timer_txt"), "00:00");
    EXPECT_TRUE(d[2].active("LevelFailed"));
    EXPECT_FALSE(d[2].active("CoundDownSFX"));
    EXPECT_EQ(d[2].session()["GameStatus"].string, "Loose");
    EXPECT_EQ(d[2].time_scale(), 0);
    // A loss leaves the profile as it was: the level stays 3, and "Winning" is not merely 0 but
    // absent, since no win ever wrote it.
    EXPECT_EQ(d[2].store_int("level"), 3);
    EXPECT_FALSE(d[2].root()["store"].has("Winning"));
}

TEST_F(Road, PauseAndResumeByButtonAndBackKey) {
    auto d = run("pause_and_back_key.script");
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0].time_scale(), 1.5);
    EXPECT_FALSE(d[0].active("GamePause"));

    EXPECT_TRUE(d[1].active("GamePause"));
    EXPECT_EQ(d[1].time_scale(), 0);
    EXPECT_TRUE(d[1].interactable("GamePause/Resume"));

    EXPECT_FALSE(d[2].active("GamePause"));
    // Resuming sets 1.2, not the 1.5 the match started with, so a comparison with the scale before
    // the pause would fail.
    EXPECT_EQ(d[2].time_scale(), 1.2);
    // Game time has moved on since the paused dump, which shows that the match really runs again.
    EXPECT_GT(d[2].time(), d[1].time());

    // The second round of pause and resume must end in the same states and the same 1.2 as the
    // first.
    EXPECT_TRUE(d[3].active("GamePause"));
    EXPECT_EQ(d[3].time_scale(), 0);

    EXPECT_FALSE(d[4].active("GamePause"));
    EXPECT_EQ(d[4].time_scale(), 1.2);
}

TEST_F(Road, TheInstructionPanelFreezesTheMatch) {
    auto d = run("instruction_panel.script");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_TRUE(d[0].active("Instruction_Panel"));
    EXPECT_EQ(d[0].text("Instruction_Panel/InstructionText"), content::level_table()[0].Instruction);
    EXPECT_EQ(d[0].time_scale(), 0);
    // Two dumps with the panel open carry the same game time, so nothing advanced between them.
    // Closing this panel gives back 1.5, unlike a resume from the pause panel.
    EXPECT_EQ(d[1].time(), d[0].time());
    EXPECT_FALSE(d[2].active("Instruction_Panel"));
    EXPECT_EQ(d[2].time_scale(), 1.5);
}

TEST_F(Road, ChatPicturesComeAndGo) {
    auto d = run("chat_pictures.script");
    ASSERT_EQ(d.size(), 5u);
    EXPECT_TRUE(d[0].active("MessagePanel"));
    // Five pictures, numbered 0 to 4, must all accept a click while the panel is open.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(d[0].interactable("MessagePanel/Picture" + std::to_string(i)));

    // Choosing a picture closes the panel and shows the player's image at once; by the next dump
    // the image is gone again.
    EXPECT_FALSE(d[1].active("MessagePanel"));
    EXPECT_TRUE(d[1].active("EmojiImage"));
    EXPECT_EQ(d[1].sprite("EmojiImage"), "chat_heart");
    EXPECT_FALSE(d[2].active("EmojiImage"));

    EXPECT_TRUE(d[3].active("OppEmojiImage"));
    // The opponent's answer may be either of two pictures, so the test accepts both and prints the
    // one it got.
    const std::string glad = d[3].sprite("OppEmojiImage");
    EXPECT_TRUE(glad == "chat_happy" || glad == "chat_laughing") << glad;
    EXPECT_FALSE(d[4].active("OppEmojiImage"));
}

}  // namespace
}  // namespace rf::test
