// Level selection: the locks from the profile, the pick, the background load behind the
// progress bar, and the ways back.
#include <gtest/gtest.h>

#include "match/GameManager.h"
#include "match/LevelSelect.h"
#include "platform/engine/engine.h"
#include "platform/base/log.h"
#include "platform/engine/ui.h"
#include "profile/Preferences.h"
#include "scenes/content/level_table.h"
#include "scenes/level_select_scene.h"

namespace rf::test {
namespace {

// Runs the level selection scene in a real Engine between a one-object menu (scene 0) and a
// one-object match (scene 2). A test usually sets the profile through Preferences, opens scene 1
// with open(), then clicks, presses keys or sends a message and steps frames at 1/60 s. Results
// are read from the scene index, the widgets, GameManager and the count of load jobs run.
// GameManager and Preferences are reached through Instance() and the fixture does not reset them,
// so a test must first set the values it relies on.
class LevelSelection : public ::testing::Test {
protected:
    static constexpr int kMatchJobs = 20;
    Engine engine;
    int jobs_run = 0;

    void SetUp() override {
        log_set_echo(false);
        engine.register_scene({0, "MainMenu", {}, [](Engine& e) { e.create("Menu"); }});
        engine.register_scene({1, "LevelSelect", {}, build_level_select_scene});
        engine.register_scene({2, "Rallyfield",
                               [this] {
                                   // Every job adds one to jobs_run, which is not reset between
                                   // loads, so a test that loads the match in the background more
                                   // than once would read the sum.
                                   std::vector<std::function<void()>> jobs;
                                   for (int i = 0; i < kMatchJobs; ++i) jobs.push_back([this] { ++jobs_run; });
                                   return jobs;
                               },
                               [](Engine& e) { e.create("Match"); }});
    }
    // Calls `adjust` after the scene is built but before its first frame, so a value such as
    // Locked is already in place when that frame runs. Take a new reference after each open(),
    // since the scene is loaded again.
    template <class Adjust>
    LevelSelect& open(Adjust adjust) {
        engine.load_scene_now(1);
        adjust(select());
        frames(1);
        return select();
    }
    LevelSelect& open() {
        return open([](LevelSelect&) {});
    }
    // Valid only while the level selection scene is loaded, because the lookup is dereferenced
    // without a check.
    LevelSelect& select() { return *engine.find_any("LevelSelect")->get<LevelSelect>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
    std::vector<bool> usable() {
        std::vector<bool> out;
        for (auto* b : select().LevelButtons) out.push_back(b->interactable);
        return out;
    }
    Text& loading_label() { return *engine.find_any("Load_Screen/LoadingText")->get<Text>(); }
};

TEST_F(LevelSelection, ThereIsOneButtonPerLevelOfTheMatch) {
    auto& s = open();
    ASSERT_EQ(s.LevelButtons.size(), content::level_table().size());
    for (std::size_t i = 0; i < s.LevelButtons.size(); ++i)
        EXPECT_EQ(s.LevelButtons[i]->object().name(), "Level" + std::to_string(i + 1));
}

TEST_F(LevelSelection, LevelsAboveTheUnlockedOneAreLocked) {
    const std::size_t n = content::level_table().size();
    struct Case {
        int unlocked;
        bool locked;
        // How many buttons, counted from level 1, must be interactable. With Locked off the
        // profile's level no longer matters and all n are.
        std::size_t usable;
    } cases[] = {{1, true, 1}, {3, true, 3}, {1, false, n}, {int(n), true, n}};
    for (const auto& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked) + (c.locked ? ", locked" : ", open"));
        Preferences::Instance().Level(c.unlocked);
        open([&](LevelSelect& s) { s.Locked = c.locked; });
        const auto got = usable();
        // The index is zero-based: with 3 unlocked, indexes 0 to 2 are usable and index 3, level
        // 4, is not.
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], i < c.usable) << "level " << i + 1;
    }
}

TEST_F(LevelSelection, EachLevelShowsItsObjectiveOrALockAndTheBalanceShows) {
    Preferences::Instance().Level(3);
    Preferences::Instance().Coins(137);
    open();
    EXPECT_EQ(engine.find_any("Coins")->get<Text>()->text, "137");
    struct Case {
        int level;
        const char* objective;   // nullptr: locked
    } cases[] = {{1, "Tutorial + game"}, {2, "No time limit"}, {3, "Timed 7:00"}, {4, nullptr}, {10, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const std::string n = std::to_string(c.level);
        GameObject* objective = engine.find_any("Objective" + n);
        GameObject* lock = engine.find_any("Lock" + n);
        // Both objects must exist for every level, since locking only switches which of the two is
        // active; find_any reaches the inactive one as well.
        ASSERT_TRUE(objective && lock);
        EXPECT_EQ(lock->active_self(), c.objective == nullptr);
        EXPECT_EQ(objective->active_self(), c.objective != nullptr);
        if (c.objective) {
            EXPECT_EQ(objective->get<Text>()->text, c.objective);
        }
    }
}

// Needs no scene. Levels 0 and 11 lie just outside the ten-level table and give an empty caption.
TEST(LevelObjectiveCaption, NamesTheClockOfEveryTimedLevelAndNothingOutsideTheTable) {
    struct Case {
        int level;
        std::string caption;
    } cases[] = {{5, "Timed 6:00"}, {7, "Timed 5:30"}, {10, "Timed 4:30"}, {6, "No time limit"}, {0, ""}, {11, ""}};
    for (const auto& c : cases) EXPECT_EQ(content::level_objective_caption(c.level), c.caption) << c.level;
}

TEST_F(LevelSelection, APickRecordsTheLevelAndLoadsTheMatchBehindTheBar) {
    Preferences::Instance().Level(5);
    auto& s = open();
    EXPECT_EQ(s.FillBar->value(), 0.f);
    ASSERT_TRUE(engine.find("Level4")->get<Button>()->click());
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 4);
    EXPECT_EQ(GameManager::Instance().SessionStatus, 1);
    EXPECT_TRUE(engine.find("Load_Screen") != nullptr);

    std::vector<float> bar;
    // The guard ends the loop after 100 frames if the match never opens, so a stuck load fails the
    // check below instead of hanging.
    for (int guard = 0; engine.scene_index() == 1 && guard < 100; ++guard) {
        frames(1);
        // Checked again because the frame just run may have switched scenes, and `s` and its bar
        // belong to the level selection.
        if (engine.scene_index() == 1) bar.push_back(s.FillBar->value());
    }
    EXPECT_EQ(engine.scene_index(), 2);
    EXPECT_EQ(jobs_run, kMatchJobs);
    ASSERT_FALSE(bar.empty());
    for (std::size_t i = 1; i < bar.size(); ++i) EXPECT_GE(bar[i], bar[i - 1]);
    for (float v : bar) EXPECT_TRUE(v < 0.9f || v == 1.f) << v;   // never between 0.9 and full
    // The last sample comes from before the switch, so the full bar has to be seen for at least
    // one frame.
    EXPECT_EQ(bar.back(), 1.f);
}

TEST_F(LevelSelection, TheBackKeyLeadsToTheMenuOnEveryPlatformButNotOnceALevelLoads) {
    for (Platform platform : {Platform::Headless, Platform::Desktop, Platform::Android}) {
        engine.app().platform = platform;
        open();
        engine.input().press_key("Escape");
        frames(2);
        engine.input().release_key("Escape");
        EXPECT_EQ(engine.scene_index(), 0);
    }
    // The platform set last in the loop, Android, still applies here.
    open();
    engine.find("Level1")->get<Button>()->click();
    engine.input().press_key("Escape");
    frames(1);
    engine.input().release_key("Escape");
    // Allows up to 600 frames, ten seconds of frame time, for the load to finish.
    for (int i = 0; i < 600 && engine.scene_index() == 1; ++i) frames(1);
    EXPECT_EQ(engine.scene_index(), 2) << "the pick goes on to the match";
}

TEST_F(LevelSelection, AKeyStillHeldFromTheMatchDoesNotLeave) {
    engine.load_scene_now(2);
    engine.input().press_key("Escape");
    frames(1);
    open();   // reached with the back key down since the scene before
    frames(5);
    EXPECT_EQ(engine.scene_index(), 1);
    engine.input().release_key("Escape");
    frames(1);
    // Only a new press, after a frame with the key up, leads back to the menu.
    engine.input().press_key("Escape");
    frames(1);
    EXPECT_EQ(engine.scene_index(), 0);
}

TEST_F(LevelSelection, TheBackAndQuitButtons) {
    open();
    engine.find("QuitButton")->get<Button>()->click();
    // Quitting only raises a flag here, so the scene is still there for the back button.
    EXPECT_TRUE(engine.app().quit_requested);
    engine.find("BackButton")->get<Button>()->click();
    frames(1);
    EXPECT_EQ(engine.scene_index(), 0);
}

TEST_F(LevelSelection, TheLoadingLabelGrowsFourDotsThenStartsAgain) {
    open();
    engine.find("Level1")->get<Button>()->click();
    // The dots count game time; this scene keeps the scale it was reached with.
    engine.set_time_scale(1);
    std::vector<std::string> seen;
    for (int i = 0; i < 6 * 18 + 1; ++i) {
        frames(1);
        if (engine.scene_index() != 1) break;
        // Stores a text only when it differs from the last one, so `seen` lists the changes and
        // not the frames.
        if (seen.empty() || seen.back() != loading_label().text) seen.push_back(loading_label().text);
    }
    const std::vector<std::string> cycle = {"Loading.", "Loading..", "Loading...", "Loading....", "Loading"};
    // One change is the minimum; how many more appear depends on how long the load lasts. A sixth
    // text would wrap round to "Loading.".
    ASSERT_GE(seen.size(), 2u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cycle[i % cycle.size()]);
}

}  // namespace
}  // namespace rf::test

namespace rf::test {
namespace {

TEST_F(LevelSelection, OnlyAnUnlockedLevelThatExistsCanBePlayed) {
    Preferences::Instance().Level(3);
    struct Case {
        int level;
        // Level 4 exists but is locked with 3 unlocked, while the other refused numbers are not in
        // the table at all.
        bool plays;
    } cases[] = {{2147483647, false}, {-5, false}, {0, false}, {4, false}, {11, false}, {1, true}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto& s = open();
        // Known values before the call make a refusal visible as no change. For level 1 only
        // SessionStatus can tell, as CurrentLevel is 1 either way.
        GameManager::Instance().CurrentLevel = 1;
        GameManager::Instance().SessionStatus = 0;
        // Drops the lines logged so far, so that the search below sees only what this message
        // caused.
        log_take();
        // The message a script or another component can send, not only the buttons.
        engine.send_message(s.object(), "PlayLevel", c.level);
        frames(2);
        EXPECT_EQ(GameManager::Instance().SessionStatus, c.plays ? 1 : 0);
        EXPECT_EQ(GameManager::Instance().CurrentLevel, c.plays ? c.level : 1);
        bool refused_in_the_log = false;
        for (const auto& line : log_take())
            refused_in_the_log = refused_in_the_log || (line.error && line.text.find("cannot be played") != std::string::npos);
        EXPECT_EQ(refused_in_the_log, !c.plays);
    }
}

TEST_F(LevelSelection, AnUnlockedSceneStillRefusesLevelsThatDoNotExist) {
    Preferences::Instance().Level(1);
    // Turning Locked off lifts the profile's limit but not the table's: level 10 is accepted with
    // only level 1 unlocked, and 11 leaves CurrentLevel at 10.
    auto& s = open([](LevelSelect& select) { select.Locked = false; });
    s.PlayLevel(10);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 10);
    s.PlayLevel(11);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 10);
}

}  // namespace
}  // namespace rf::test
