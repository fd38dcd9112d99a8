// A won level's reward (the coins, the unlocked level, the win count) reaches the disk in one
// save: a game killed right after the first save of the reward finds all of it or none of it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

#include "common/MatchingHandler.h"
#include "match_flow_fixture.h"
#include "platform/engine/store_service.h"
#include "profile/Preferences.h"

namespace rf::test {
namespace {

namespace fs = std::filesystem;

class RewardTransaction : public MatchFlowTest {
protected:
    fs::path dir = fs::temp_directory_path() / ("rally-reward-" + std::to_string(std::random_device{}()));
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

constexpr int kKilledAfterFirstSave = 42;

TEST_F(RewardTransaction, AKillAfterTheRewardsFirstSaveLeavesTheWholeReward) {
    fs::create_directories(dir);
    const fs::path database = dir / "profile.db";
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        set_store(KeyValueStore::open(database));
        Preferences::Instance().Coins(100);
        Preferences::Instance().Level(1);
        MatchingHandler::Instance().MatchingCoins(25);
        start_level(1, [](LevelManager& m) { m.Objectives = 1; });
        // From here on the next save is the reward's first: die right after it, as a kill would.
        store().set_after_save([] { _exit(kKilledAfterFirstSave); });
        win_game();
        game_seconds(0.2);
        _exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), kKilledAfterFirstSave);

    auto disk = KeyValueStore::open(database);
    EXPECT_EQ(disk->get_int("coins"), 150);
    EXPECT_EQ(disk->get_int("level"), 2);
    EXPECT_EQ(disk->get_int("Winning"), 1);
}

}  // namespace
}  // namespace rf::test
