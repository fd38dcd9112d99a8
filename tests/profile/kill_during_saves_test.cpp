// A game killed without warning in the middle of saving, again and again: every time the
// profile opens as it is (never moved aside as damaged) and nothing it held went backwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "platform/base/log.h"
#include "platform/engine/store_service.h"
#include "profile/Preferences.h"
#include "profile/store_keys.h"

namespace {

namespace fs = std::filesystem;

/// The child: the game's own save path, as fast as it goes. Coins and wins only ever grow; the
/// level climbs with the coins.
[[noreturn]] void save_forever(const fs::path& database) {
    rf::log_set_echo(false);
    rf::set_store(rf::KeyValueStore::open(database));
    Preferences& profile = Preferences::Instance();
    for (;;) {
        rf::KeyValueStore::Batch win(rf::store());
        profile.Coins(profile.Coins() + 1);
        profile.Level(std::min(store_keys::level_count, 1 + profile.Coins() / 50));
        rf::store().set_int(store_keys::Winning, rf::store().get_int(store_keys::Winning) + 1);
    }
}

TEST(KillDuringSaves, TheProfileSurvivesEveryKillWithNothingGoneBackwards) {
    rf::log_set_echo(false);
    const fs::path dir = fs::temp_directory_path() / ("rally-kill-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const fs::path database = dir / "profile.db";
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> alive_us(2000, 40000);

    int coins = 0, level = 1, wins = 0, kills = 0;
    for (int round = 0; round < 40; ++round) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) save_forever(database);
        ASSERT_GT(child, 0);
        usleep(static_cast<useconds_t>(alive_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        kills += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 1 : 0;

        rf::log_take();
        auto store = rf::KeyValueStore::open(database);
        for (const auto& line : rf::log_take()) ADD_FAILURE() << "round " << round << ": " << line.text;
        ASSERT_FALSE(fs::exists(database.string() + ".corrupt-1")) << "round " << round;
        const int now_coins = store->get_int("coins"), now_level = store->get_int("level", 1),
                  now_wins = store->get_int("Winning");
        EXPECT_GE(now_coins, coins) << "round " << round;
        EXPECT_GE(now_level, level) << "round " << round;
        EXPECT_GE(now_wins, wins) << "round " << round;
        // One event, one transaction: the coins and the wins always moved together.
        EXPECT_EQ(now_wins, now_coins) << "round " << round;
        coins = now_coins;
        level = now_level;
        wins = now_wins;
    }
    EXPECT_EQ(kills, 40);
    EXPECT_GT(coins, 40);   // the children did save between the kills
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
