// The daily reward in the game's own main menu, run as `rally run -- --headless` runs it,
// asking a local date service: the panel a few seconds after the menu opens, 50 coins in the
// menu's balance on closing it, "No Reward" on a return the same day, and a reward left open
// at quitting paid at the next start.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "app/host/headless_game.h"
#include "platform/base/log.h"
#include "platform/engine/store_service.h"
#include "platform/engine/ui.h"
#include "profile/Preferences.h"
#include "profile/store_keys.h"
#include "reward/date_server.h"

namespace rf::test {
namespace {

constexpr int kStartingCoins = 60;   // a fresh profile's grant at its first menu

class MenuReward : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.started());
        server.reply("2021-03-20");
        data_dir = std::filesystem::temp_directory_path() / ("rallyfield-reward-" + std::to_string(std::random_device{}()));
        log_set_echo(false);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(data_dir, ec);
    }

    /// Starts the game at the main menu, on the test's profile and date service.
    std::unique_ptr<HeadlessGame> start() {
        RunOptions options;
        options.headless = true;
        options.data_dir = data_dir.string();
        options.date_service = server.address("plain/");
        auto game = std::make_unique<HeadlessGame>(options);
        game->advance(1);
        return game;
    }

    /// Runs frames until `done` or `guard` frames; the nap lets the reply arrive meanwhile.
    static int frames_until(HeadlessGame& game, const std::function<bool()>& done, int guard = 1200) {
        int frames = 0;
        while (!done() && frames < guard) {
            game.advance(1);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return frames;
    }

    static GameObject& panel(HeadlessGame& game) { return *game.engine().find_any("dcoins"); }
    /// A first run's name entry, confirmed: the main menu shows.
    static void give_name(HeadlessGame& game) {
        game.engine().find("FirstInputPanel/PlayerNameInptuField")->get<InputField>()->set_text("Ann");
        ASSERT_TRUE(game.engine().find("FirstInputPanel/OK")->get<Button>()->click());
        game.advance(1);
    }
    static std::string balance(HeadlessGame& game) { return game.engine().find_any("Coins")->get<Text>()->text; }
    static void close_panel(HeadlessGame& game) {
        ASSERT_TRUE(game.engine().find("dcoins/Box/Close")->get<Button>()->click());
        game.advance(1);
    }
    static bool logged(const std::string& text) {
        for (const auto& line : log_take())
            if (line.text == text) return true;
        return false;
    }

    DateServer server;
    std::filesystem::path data_dir;
};

TEST_F(MenuReward, AFreshProfileGivesItsNameFirstThenGetsThePanelAndFiftyCoinsOnClosingIt) {
    auto game = start();
    // The name entry comes first: no reward opens over it, however long it stays.
    frames_until(*game, [&] { return panel(*game).active_self(); }, 900);
    EXPECT_FALSE(panel(*game).active_self()) << "the reward waits for the name";
    EXPECT_EQ(server.requests(), 0);
    give_name(*game);
    const double opened = game->engine().time();
    frames_until(*game, [&] { return panel(*game).active_self(); });
    ASSERT_TRUE(panel(*game).active_self()) << "no reward panel";
    EXPECT_GE(game->engine().time() - opened, 3.0) << "three seconds of game time first";
    EXPECT_EQ(panel(*game).child(0)->child(1)->get<Text>()->text, "You Got 50 Coins Reward !");
    EXPECT_EQ(balance(*game), std::to_string(kStartingCoins));

    close_panel(*game);
    EXPECT_EQ(balance(*game), std::to_string(kStartingCoins + 50)) << "the menu shows it at once";
    EXPECT_EQ(Preferences::Instance().Coins(), kStartingCoins + 50);
    EXPECT_FALSE(panel(*game).active_self());
    EXPECT_EQ(store().get_int(store_keys::year), 2021);
    EXPECT_EQ(store().get_int(store_keys::month), 3);
    EXPECT_EQ(store().get_int(store_keys::day), 20);
    EXPECT_EQ(store().get_int(store_keys::rewardPending), 0);
    log_take();

    // Back to the menu the same day: asked again, nothing paid.
    game->engine().load_scene(1);
    game->advance(2);
    game->engine().load_scene(0);
    game->advance(1);
    bool no_reward = false;
    frames_until(*game, [&] { return no_reward = no_reward || logged("No Reward"); });
    EXPECT_TRUE(no_reward);
    EXPECT_EQ(server.requests(), 2);
    EXPECT_FALSE(panel(*game).active_self());
    EXPECT_EQ(balance(*game), std::to_string(kStartingCoins + 50));
}

TEST_F(MenuReward, ARewardLeftOpenAtQuittingIsPaidAtTheNextStart) {
    {
        auto game = start();
        give_name(*game);
        frames_until(*game, [&] { return panel(*game).active_self(); });
        ASSERT_TRUE(panel(*game).active_self());
    }   // the player quits with the panel open

    auto game = start();
    EXPECT_TRUE(panel(*game).active_self()) << "shown again at once";
    close_panel(*game);
    EXPECT_EQ(balance(*game), std::to_string(kStartingCoins + 50));
    EXPECT_EQ(server.requests(), 1) << "the owed reward came first";
}

TEST_F(MenuReward, TheBackKeyOnThePanelCollectsAsCloseDoesAndGoesNoFurther) {
    auto game = start();
    give_name(*game);
    frames_until(*game, [&] { return panel(*game).active_self(); });
    ASSERT_TRUE(panel(*game).active_self());
    auto& input = game->engine().input();
    input.press_key("Escape");
    game->advance(5);   // held: the panel closes, and the press ends there
    input.release_key("Escape");
    game->advance(1);
    EXPECT_FALSE(panel(*game).active_self());
    EXPECT_EQ(balance(*game), std::to_string(kStartingCoins + 50));
    EXPECT_FALSE(game->engine().find_any("ExitDialog")->active_self()) << "nothing behind it answered";
}

TEST_F(MenuReward, WithoutADateServiceTheMenuRunsOnAndPaysNothing) {
    RunOptions options;
    options.headless = true;
    options.data_dir = data_dir.string();
    options.date_service = "http://127.0.0.1:9/";
    HeadlessGame game(options);
    game.advance(400);
    EXPECT_FALSE(panel(game).active_self());
    EXPECT_EQ(balance(game), std::to_string(kStartingCoins));
    EXPECT_FALSE(store().has_key(store_keys::year));
}

}  // namespace
}  // namespace rf::test
