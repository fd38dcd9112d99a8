// The power goes out in the middle of each kind of event that saves: a won level, the stake's
// count, a purchase, the daily reward and a rewarded video. The file layer under the store
// holds every write until its file is synced and, at the cut, keeps, loses or tears each one
// made since; the event is cut at every one of its writes and syncs in turn (including the
// store's closing at the end). Each time the profile opens cleanly, holds everything some save
// had already promised (the last save that returned, or the one that was under way), and the
// values that change together (coins and what they paid for) agree.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/MatchingHandler.h"
#include "match/match_flow_fixture.h"
#include "menu/menu_fixture.h"
#include "platform/base/log.h"
#include "platform/engine/store_service.h"
#include "profile/Preferences.h"
#include "reward/sdate.h"
#include "store/test_vfs.h"

namespace rf::test {
namespace {

namespace fs = std::filesystem;

/// The whole store as one line, to compare saves by.
std::string as_line(const std::vector<std::pair<std::string, StoreValue>>& entries) {
    std::string line;
    for (const auto& [key, value] : entries) {
        line += key + "=";
        if (const int* number = std::get_if<int>(&value)) line += std::to_string(*number);
        else line += "'" + std::get<std::string>(value) + "'";
        line += ";";
    }
    return line;
}

/// What a profile read back after a cut holds, by key.
struct Profile {
    KeyValueStore& store;
    int get(const char* key, int fallback = 0) const { return store.get_int(key, fallback); }
};

constexpr int kPowerCut = 42;
/// Beyond this many writes and syncs in one event, every n-th is cut so the test stays quick.
constexpr long kMostCuts = 150;
/// Each cut is made this many times, each time tearing the unsynced writes another way.
constexpr int kTearings = 3;

/// A fresh folder for the profile, and the event cut again and again.
class PowerCut {
public:
    PowerCut() {
        std::string pattern = (fs::temp_directory_path() / "rally-power-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        database_ = folder_ / "profile.db";
        log_set_echo(false);
        set_store(KeyValueStore::open(database_));
    }
    ~PowerCut() {
        set_store(KeyValueStore::in_memory());
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    /// With the game prepared on the profile, cuts `event` at each of its writes and syncs.
    /// `agree` checks what must change together in a profile read back after a cut.
    void cut_everywhere(const std::function<void()>& event, const std::function<void(const Profile&)>& agree) {
        // Before the event: everything saved, the store closed so its log is folded in.
        ASSERT_TRUE(store().flush());
        std::vector<std::string> saves{as_line(store().entries())};
        set_store(KeyValueStore::in_memory());
        const std::string before = read_all(database_);
        ASSERT_FALSE(fs::exists(database_.native() + "-wal"));

        // Once uncut: every save the event makes, and how many writes and syncs it takes.
        Child whole = run_child(-1, 0, event);
        ASSERT_EQ(whole.status, 0) << "the event runs to its end";
        ASSERT_GT(whole.operations, 0);
        saves.insert(saves.end(), whole.saves.begin(), whole.saves.end());
        ASSERT_GT(saves.size(), 1u) << "the event saves";

        const long stride = (whole.operations + kMostCuts - 1) / kMostCuts;
        for (long step = 0; step < whole.operations * kTearings; step += stride) {
            const long cut = step / kTearings;
            const std::uint32_t tearing = std::uint32_t(step % kTearings);
            SCOPED_TRACE("cut at write or sync " + std::to_string(cut) + " of " + std::to_string(whole.operations) +
                         ", tearing " + std::to_string(tearing));
            restore(before);
            const Child cutoff = run_child(cut, tearing, event);
            ASSERT_EQ(cutoff.status, kPowerCut);
            const std::size_t promised = cutoff.saves.size();   // saves that had returned
            ASSERT_LT(promised, saves.size());

            log_take();
            auto disk = KeyValueStore::open(database_);
            for (const auto& line : log_take()) EXPECT_FALSE(line.error) << line.text;
            EXPECT_FALSE(fs::exists(database_.native() + ".corrupt-1"));
            EXPECT_TRUE(disk->saves_to_disk());
            const std::string found = as_line(disk->entries());
            // The last save that returned, or the one under way at the cut: nothing older.
            const bool as_promised = found == saves[promised] ||
                                     (promised + 1 < saves.size() && found == saves[promised + 1]);
            EXPECT_TRUE(as_promised) << "found    " << found << "\npromised " << saves[promised];
            agree(Profile{*disk});
            disk.reset();
            if (::testing::Test::HasFailure()) break;
        }
    }

private:
    struct Child {
        int status = -1;
        long operations = 0;
        std::vector<std::string> saves;
    };

    static std::string read_all(const fs::path& path) {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        std::string bytes;
        if (!in) return bytes;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
        std::fclose(in);
        return bytes;
    }
    void restore(const std::string& bytes) {
        for (const char* side : {"-wal", "-shm", "-journal"}) fs::remove(database_.native() + side);
        std::FILE* out = std::fopen(database_.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }

    /// The event in a child process on the test's file layer, cut at `cut` (-1: never), the
    /// unsynced writes torn as `tearing` picks. The child reports each save as it returns, and
    /// at the end how many operations it made.
    Child run_child(long cut, std::uint32_t tearing, const std::function<void()>& event) {
        int report[2];
        EXPECT_EQ(::pipe(report), 0);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(report[0]);
            const int out = report[1];
            TestVfs::get().install();
            TestVfs::get().hold_writes(cut, 2654435761u * std::uint32_t(cut + 2) + tearing, [] { ::_exit(kPowerCut); });
            set_store(KeyValueStore::open(database_));
            store().set_after_save([out] {
                const std::string line = as_line(store().entries()) + "\n";
                if (::write(out, line.data(), line.size()) != ssize_t(line.size())) ::_exit(3);
            });
            event();
            set_store(KeyValueStore::in_memory());   // the game ends: the store closes
            const std::string end = "END " + std::to_string(TestVfs::get().operations()) + "\n";
            if (::write(out, end.data(), end.size()) != ssize_t(end.size())) ::_exit(3);
            ::_exit(0);
        }
        ::close(report[1]);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
        ::close(report[0]);
        Child child;
        int status = 0;
        if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) child.status = WEXITSTATUS(status);
        for (std::size_t at = 0, next; (next = text.find('\n', at)) != std::string::npos; at = next + 1) {
            const std::string line = text.substr(at, next - at);
            if (line.rfind("END ", 0) == 0) child.operations = std::stol(line.substr(4));
            else child.saves.push_back(line);
        }
        return child;
    }

    fs::path folder_;
    fs::path database_;
};

class PowerCutInMatch : public MatchFlowTest {};

TEST_F(PowerCutInMatch, AWonLevelsRewardIsWholeOrNotThere) {
    PowerCut cuts;
    Preferences::Instance().Coins(100);
    Preferences::Instance().Level(1);
    MatchingHandler::Instance().MatchingCoins(25);
    start_level(1, [](LevelManager& m) { m.Objectives = 1; });
    cuts.cut_everywhere(
        [this] {
            win_game();
            game_seconds(0.2);
        },
        [](const Profile& p) {
            const int wins = p.get("Winning");
            ASSERT_TRUE(wins == 0 || wins == 1) << wins;
            EXPECT_EQ(p.get("coins"), 100 + 50 * wins);
            EXPECT_EQ(p.get("level", 1), 1 + wins);
        });
}

class PowerCutInMenu : public MenuScene {};

TEST_F(PowerCutInMenu, TheStakesCountNeverLosesASavedStep) {
    PowerCut cuts;
    open_as("Ann", 20);
    walk_to_stakes();
    click("SlectTeamObj/Stake20");
    cuts.cut_everywhere([this] { frames(90); },
                        [](const Profile& p) {
                            EXPECT_GE(p.get("coins"), 0);
                            EXPECT_LE(p.get("coins"), 20);
                        });
}

TEST_F(PowerCutInMenu, APurchaseIsPaidAndOwnedOrNeither) {
    PowerCut cuts;
    open_as("Ann", 200);
    click("MenuObj/Play");
    click("SelectRacketObj/Next");
    cuts.cut_everywhere(
        [this] {
            click("SelectTableObj/Table1/Buy");
            frames(2);
        },
        [](const Profile& p) { EXPECT_EQ(p.get("isBuyTable2") == 1, p.get("coins") == 0) << p.get("coins"); });
}

TEST_F(PowerCutInMenu, TheDailyRewardIsOwedOrPaidNeverBothNorNeither) {
    PowerCut cuts;
    store().set_int("rewardPending", 1);
    store().set_int("year", 2021);
    store().set_int("month", 3);
    store().set_int("day", 20);
    open_as("Ann", 10);
    frames(2);   // the panel of the reward announced on the last visit shows again
    ASSERT_TRUE(shown("dcoins"));
    cuts.cut_everywhere(
        [this] {
            engine.find_any("MenuController")->get<sdate>()->closs();
            frames(2);
        },
        [](const Profile& p) { EXPECT_EQ(p.get("rewardPending") == 0, p.get("coins") == 60) << p.get("coins"); });
}

TEST_F(PowerCutInMenu, AWatchedVideosBonusCountsAndPaysTogether) {
    PowerCut cuts;
    open_as("Ann", 10);
    frames(2);
    cuts.cut_everywhere(
        [this] {
            engine.send_message(*engine.find_any("ads"), "rewarded_bonus");
            frames(2);
        },
        [](const Profile& p) { EXPECT_EQ(p.get("mm") == 1000, p.get("coins") == 60) << p.get("coins"); });
}

}  // namespace
}  // namespace rf::test
