// A player with no coins watches a rewarded video in the game's window: the menu offers it,
// the house ad plays with its countdown and skip control, its close control appears at the
// end, and once it is closed the balance shows 50 coins. The pointer does every press, as the
// mouse would, under SDL's offscreen driver.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "desktop_test_support.h"

namespace rf {
namespace {

constexpr const char* kOffscreen = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
// The centres of the menu's offer and of the house ad's close control, in canvas pixels.
constexpr const char* kWatchOffer = "500 462";
constexpr const char* kCloseVideo = "1170 59";

std::string press(const char* at) {
    return std::string("pointer down ") + at + "\nframes 1\npointer up " + at + "\nframes 1\n";
}

/// A profile with a name, the starting coins long spent: the menu opens on its video offer.
void make_empty_purse(const test::TempFolder& dir) {
    const auto script = dir.path() / "prepare.txt";
    std::ofstream(script) << "frames 2\n"
                             "type FirstInputPanel/PlayerNameInptuField Ann\n"
                             "click FirstInputPanel/OK\n"
                             "frames 2\n"
                             "send MenuController AddCoins -60\n"
                             "frames 2\n";
    const auto run = test::run_game("--headless --data '" + (dir.path() / "data").string() + "' --script '" +
                                    script.string() + "'");
    ASSERT_EQ(run.exit_code, 0) << run.output;
}

test::GameRun run_window(const test::TempFolder& dir, const std::string& script, const char* shot) {
    const auto file = dir.path() / "play.txt";
    std::ofstream(file) << script;
    return test::run_game("--scene 0 --window --data '" + (dir.path() / "data").string() + "' --script '" +
                              file.string() + "' --screenshot '" + (dir.path() / shot).string() + "'",
                          kOffscreen);
}

std::optional<std::string> dumped_text(const std::string& output, const std::string& path) {
    const std::regex object("\\{\"path\":\"" + path + "\",[^{}]*\"text\":\"([^\"]*)\"");
    std::smatch m;
    std::optional<std::string> text;
    for (auto it = output.cbegin(); std::regex_search(it, output.cend(), m, object); it = m.suffix().first) text = m[1];
    return text;
}

TEST(RewardedVideoWindow, AWatchedVideoIsClickedThroughAndTheBalanceRises) {
    test::TempFolder dir;
    make_empty_purse(dir);
    const std::string offer = "frames 2\nseconds 1.5\ndump\n" + press(kWatchOffer);

    // While it plays: the house ad covers the menu with its countdown and skip control.
    const auto playing = run_window(dir, offer + "seconds 2\ndump\n", "playing.png");
    ASSERT_EQ(playing.exit_code, 0) << playing.output;
    EXPECT_EQ(dumped_text(playing.output, "Coins"), "0");
    EXPECT_EQ(dumped_text(playing.output, "HouseAd/Countdown"), "Reward in 3 s");
    EXPECT_EQ(dumped_text(playing.output, "HouseAd/Skip"), "Skip (no reward)");
    const auto picture = test::load_png(dir.path() / "playing.png");
    ASSERT_TRUE(picture);
    const test::Rgb poster = picture->mean(300, 130, 400, 160);
    EXPECT_TRUE(test::same_hue(poster, {0.10f, 0.32f, 0.55f})) << poster.r << " " << poster.g << " " << poster.b;

    // To the end, then the close control, and the coins are there.
    const auto watched = run_window(dir, offer + "seconds 5.5\n" + press(kCloseVideo) + "seconds 1\ndump\n", "after.png");
    ASSERT_EQ(watched.exit_code, 0) << watched.output;
    EXPECT_EQ(dumped_text(watched.output, "Coins"), "50") << watched.output;
    EXPECT_EQ(watched.output.find("\"path\":\"HouseAd\""), std::string::npos) << "the video has closed";
    EXPECT_NE(watched.output.find("\"coins\":50"), std::string::npos);
    EXPECT_NE(watched.output.find("\"mm\":1000"), std::string::npos);
}

}  // namespace
}  // namespace rf
