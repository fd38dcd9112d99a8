// A new player's first minutes through the driver, as `rally run -- --headless --script` runs
// them: the name entry first with its field typed into at once, Enter confirming it and the
// counter saying how much of the name fits; the back key closing what is on top first, on every
// scene; and the opponent the search found (name and flags) being the one in the match.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "match/script_run.h"
#include "platform/store/key_value_store.h"

namespace rf::test {
namespace {

// Plays short scripts through run_script_text and checks the dumps they return, in the order the
// script asked for them. returning_player() writes a saved profile into a fresh temporary
// directory and has to come before run(), which passes on data_dir as it stands; a test that skips
// it plays with an empty data_dir. BackKey builds on the same fixture and turns a table of cases
// into scripts with a dump before and after the key. Paths in scripts and checks name scene
// objects, so they follow the scene's spelling.
class FirstMinutes : public ::testing::Test {
protected:
    // Stays empty until returning_player() sets it, which tells TearDown whether there is a
    // directory to remove.
    std::filesystem::path data_dir;

    // May run twice for one directory, since the seed loop below also calls it by hand; removing a
    // path that is already gone is not an error.
    void TearDown() override {
        // With an error code passed in, a failed removal does not throw and so cannot fail the
        // test.
        std::error_code ec;
        if (!data_dir.empty()) std::filesystem::remove_all(data_dir, ec);
    }
    /// A returning player's profile: a name, `coins`, the starting grant long done.
    void returning_player(int coins) {
        // The random suffix keeps tests that run at the same time in separate processes out of
        // each other's profile.
        data_dir = std::filesystem::temp_directory_path() / ("rallyfield-first-" + std::to_string(std::random_device{}()));
        auto store = KeyValueStore::open(data_dir / "profile.db");
        store->set_string("PlayerName", "Ann");
        store->set_int("firstcoin", 1);
        store->set_int("coins", coins);
        // The values have to be written out before run() starts a game on the same directory.
        ASSERT_TRUE(store->flush());
    }
    // Scene 0 is the menu, 1 the level selection and 2 the match; starting at 2 skips the opponent
    // search.
    std::vector<Dump> run(const std::string& script, int first_scene = 0, std::uint64_t seed = 1) {
        RunOptions options;
        options.seed = seed;
        options.first_scene = first_scene;
        options.data_dir = data_dir.string();
        options.date_service = "http://127.0.0.1:9/";   // no daily reward here
        return run_script_text(script, options);
    }
};

const std::string kField = "FirstInputPanel/PlayerNameInptuField";

TEST_F(FirstMinutes, TheNameComesFirstTypedStraightIntoItsFieldAndEnterConfirmsIt) {
    // The dumps fall before any typing, after "Ana" and after Return, with a frame ahead of each
    // so that the input has been handled.
    auto d = run("frames 1\ndump\ntext Ana\nframes 1\ndump\nkey tap Return\nframes 1\ndump\n");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_TRUE(d[0].active("FirstInputPanel"));
    EXPECT_FALSE(d[0].active("MenuObj"));
    // Asks whether the key exists, because a missing member reads as a null value whose string is
    // empty, just like a field being edited with nothing in it yet.
    EXPECT_TRUE(d[0].object(kField).has("typing")) << "the field has the keyboard as the entry opens";
    EXPECT_EQ(d[1].object(kField)["typing"].string, "Ana");
    EXPECT_EQ(d[1].text("FirstInputPanel/NameCount"), "3/16");
    EXPECT_FALSE(d[2].active("FirstInputPanel"));
    EXPECT_TRUE(d[2].active("MenuObj"));
    EXPECT_EQ(d[2].root()["store"]["PlayerName"].string, "Ana");
    EXPECT_EQ(d[2].text("PlayerName/NameText"), "Ana");
    EXPECT_FALSE(d[2].object(kField).has("typing"));
}

TEST_F(FirstMinutes, ANameTooLongStopsAtSixteenAndSaysSo) {
    // The typed name has 32 characters; the first 16 are "Maximiliana" (11), the space and "Wolk"
    // (4).
    auto d = run("frames 1\ntext Maximiliana Wolkenstein-Rodenegg\nframes 1\ndump\nkey tap Return\nframes 1\ndump\n");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].object(kField)["typing"].string, "Maximiliana Wolk");
    // Compares the start of the text, as the counter goes on with a note once the name is full.
    EXPECT_EQ(d[0].text("FirstInputPanel/NameCount").rfind("16/16", 0), 0u);
    EXPECT_NE(d[0].text("FirstInputPanel/NameCount").find("the most a name can hold"), std::string::npos);
    EXPECT_EQ(d[1].root()["store"]["PlayerName"].string, "Maximiliana Wolk");
}

TEST_F(FirstMinutes, ABlankNameIsStoredAsTypedAndShownAsPlayer) {
    // Of the four spaces after "text" the first separates the command from its argument, so three
    // are typed and three are stored.
    auto d = run("frames 1\ntext    \nkey tap Return\nframes 1\ndump\n");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].root()["store"]["PlayerName"].string, "   ");
    EXPECT_EQ(d[0].text("PlayerName/NameText"), "Player");
}

// One case per scene and what is open on it; each runs in its own process, since the profile
// and the session record are the process's.
struct BackKeyCase {
    const char* name;
    int first_scene;
    int coins;
    std::string before;   // what opens the thing; then the back key
    int presses;          // a field with the keyboard takes one press to end its edit
    // Each path is expected in the opposite state before the key, so list objects that the key
    // changes, not ones that stay as they were.
    std::vector<std::pair<std::string, bool>> after;   // objects shown (true) or hidden
    int scene_after;
    // Zero is a real expectation, that of a paused match, so a negative value stands for "not
    // checked".
    double time_scale_after = -1;   // checked when set
};
class BackKey : public FirstMinutes, public ::testing::WithParamInterface<BackKeyCase> {};

// Goes from the menu past racket, table and difficulty to the stake panel. It ends in a newline so
// that a case can append its own commands.
const std::string kToStakes =
    "click MenuObj/Play\nclick SelectRacketObj/Next\nclick SelectTableObj/Next\nclick DifficultyObj/Continue\n";

TEST_P(BackKey, ClosesWhatIsOnTopFirst) {
    const BackKeyCase& c = GetParam();
    returning_player(c.coins);
    std::string script = "frames 1\n" + c.before + "frames 1\ndump\n";
    // A frame after each press makes two presses count as two, as the change of name needs: one
    // ends the edit, the next closes the panel.
    for (int i = 0; i < c.presses; ++i) script += "key tap Escape\nframes 1\n";
    script += "frames 3\ndump\n";
    auto d = run(script, c.first_scene);
    ASSERT_EQ(d.size(), 2u);
    for (const auto& [path, shown] : c.after) {
        // Without this check a panel that failed to open would pass as one the back key had
        // closed.
        EXPECT_EQ(d[0].active(path), !shown) << path << " before the back key";
        EXPECT_EQ(d[1].active(path), shown) << path;
    }
    // For the level selection this is the whole test: its object list is empty and the scene goes
    // from 1 to 0.
    EXPECT_EQ(d[1].scene(), c.scene_after);
    if (c.time_scale_after >= 0) {
        EXPECT_NEAR(d[1].time_scale(), c.time_scale_after, 1e-6);
    }
}

// Coins choose what can open: 5 cannot cover the stake of 10, and 0 brings up WatchVideoPanel
// unasked. A resumed match is expected at 1.2, not at the 1.5 it starts with.
INSTANTIATE_TEST_SUITE_P(
    EveryScene, BackKey,
    ::testing::Values(
        BackKeyCase{"MenuNotEnoughCoinsOverTheStakes", 0, 5, kToStakes + "click SlectTeamObj/Stake10\n", 1,
                    {{"EnoughCoinsObj", false}}, 0},
        BackKeyCase{"MenuExitDialog", 0, 50, "click MenuObj/ExitBtn\n", 1, {{"ExitDialog", false}}, 0},
        BackKeyCase{"MenuNothingOpen", 0, 50, "", 1, {{"ExitDialog", true}}, 0},
        BackKeyCase{"MenuOutOfCoins", 0, 0, "", 1, {{"WatchVideoPanel", false}}, 0},
        BackKeyCase{"ItemStoreNotEnoughCoins", 0, 5, "click MenuObj/StoreBtn\nframes 1\nclick StoreObj/Item3\n", 1,
                    {{"StoreObj/PurchaseRefused", false}}, 0},
        BackKeyCase{"ItemStoreNothingOpen", 0, 5, "click MenuObj/StoreBtn\n", 1, {{"StoreObj", false}, {"MenuObj", true}}, 0},
        BackKeyCase{"MenuChangeOfName", 0, 50, "click PlayerName/ChangeName\n", 2,
                    {{"FirstInputPanel", false}, {"MenuObj", true}}, 0},
        BackKeyCase{"MenuStakePanel", 0, 50, kToStakes, 1, {{"SlectTeamObj", false}, {"DifficultyObj", true}}, 0},
        BackKeyCase{"LevelSelection", 1, 50, "", 1, {}, 0},
        BackKeyCase{"MatchPlaying", 2, 50, "frames 30\n", 1, {{"GamePause", true}}, 2, 0},
        BackKeyCase{"MatchPaused", 2, 50, "key tap Escape\nframes 2\n", 1, {{"GamePause", false}}, 2, 1.2},
        BackKeyCase{"MatchLeaveTheMatch", 2, 50, "key tap Escape\nframes 2\nclick GamePause/Exit\n", 1,
                    {{"GameExit", false}, {"GamePause", true}}, 2, 0}),
    [](const ::testing::TestParamInfo<BackKeyCase>& info) { return std::string(info.param.name); });

TEST_F(FirstMinutes, AFirstRunsNameEntryStaysUnderTheBackKey) {
    // The first press may go to ending the field's edit, so two more follow to reach the entry
    // itself, which must stay open because no name is stored yet.
    auto d = run("frames 1\nkey tap Escape\nframes 1\nkey tap Escape\nframes 1\nkey tap Escape\nframes 3\ndump\n");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(d[0].active("FirstInputPanel"));
    EXPECT_FALSE(d[0].active("ExitDialog"));
    EXPECT_FALSE(d[0].root()["store"].has("PlayerName"));
}

TEST_F(FirstMinutes, TheOpponentTheSearchShowedIsTheOneInTheMatch) {
    std::set<std::string> names;
    // Each seed gets a new profile and a new game, so a match that showed a fixed opponent would
    // be caught by some seed.
    for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        returning_player(100);
        // At 8.5 s the opponent is found whatever the search's length, and the menu still shows.
        auto d = run("frames 1\nclick MenuObj/Play\nclick SelectRacketObj/Next\nclick SelectTableObj/Next\n"
                     "click DifficultyObj/Continue\nclick SlectTeamObj/Stake10\nseconds 8.5\ndump\nseconds 4\n"
                     "click Level1\nseconds 3\ndump\n",
                     0, seed);
        ASSERT_EQ(d.size(), 2u) << seed;
        const Dump& search = d[0];
        const Dump& match = d[1];
        ASSERT_EQ(search.scene(), 0) << seed;
        ASSERT_EQ(match.scene(), 2) << seed;
        const std::string name = search.text("SelectOppObj/Name");
        names.insert(name);
        EXPECT_EQ(search.text("TeamMatchObj/OppMatchingPlayerName"), name) << seed;
        EXPECT_EQ(match.text("HudStrip/OpponentName"), name) << seed;
        EXPECT_EQ(match.session()["OpponentName"].string, name) << seed;
        EXPECT_EQ(match.sprite("MyFlag"), search.sprite("SelectOppObj/Myflag")) << seed;
        EXPECT_EQ(match.sprite("OppFlag"), search.sprite("SelectOppObj/OppFlag")) << seed;
        EXPECT_NE(match.sprite("MyFlag"), match.sprite("OppFlag")) << seed;
        // Two absent sprites both read as empty strings and would pass the equality check above,
        // so the flag must also have a name.
        EXPECT_FALSE(match.sprite("OppFlag").empty()) << seed;
        // Removes this seed's directory before the next returning_player() overwrites its path;
        // the closing TearDown would find the last one alone.
        TearDown();
    }
    EXPECT_GT(names.size(), 1u) << "the draw varies with the seed";
}

TEST_F(FirstMinutes, AMatchWithoutASearchNeverShowsOneFlagOnBothSides) {
    // Whether two flags clash depends on the draw, so a single seed could pass by luck.
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        auto d = run("frames 2\ndump\n", 2, seed);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_NE(d[0].sprite("MyFlag"), d[0].sprite("OppFlag")) << seed;
        EXPECT_EQ(d[0].text("HudStrip/OpponentName"), "Computer");
    }
}

TEST_F(FirstMinutes, OfflineTheSearchSaysSoWithoutAnError) {
    returning_player(100);
    // Built by hand because run() has no way to set offline; the directory and date service are
    // the same as there.
    RunOptions options;
    options.offline = true;
    options.data_dir = data_dir.string();
    options.date_service = "http://127.0.0.1:9/";
    auto d = run_script_text("frames 1\nclick MenuObj/Play\nclick SelectRacketObj/Next\nclick SelectTableObj/Next\n"
                             "click DifficultyObj/Continue\nclick SlectTeamObj/Stake10\nframes 2\ndump\n",
                             options);
    ASSERT_EQ(d.size(), 1u);
    const std::string status = d[0].text("SelectOppObj/InternetCheck");
    EXPECT_NE(status.find("offline"), std::string::npos) << status;
    EXPECT_EQ(status.find("Error"), std::string::npos) << status;
}

}  // namespace
}  // namespace rf::test
