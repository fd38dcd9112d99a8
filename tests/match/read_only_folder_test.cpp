// A data folder the game cannot write in: the failure is logged once, not once a second; the
// player sees one quiet notice; and a run that could not keep its progress does not end with 0.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "app/host/bot_runs.h"
#include "app/host/headless_game.h"
#include "app/host/script_driver.h"
#include "match/dump_reader.h"
#include "platform/base/log.h"
#include "platform/engine/object.h"
#include "platform/engine/store_service.h"
#include "platform/store/key_value_store.h"

namespace rf::test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr int kCannotDropRoot = 77;
constexpr int kCheckoutOutOfReach = 78;

/// True when this process (after dropping root) can read `path` and whatever the sanitizers'
/// options name: a checkout under a private home cannot be reached by the unprivileged user.
bool within_reach(const std::string& path, int mode) {
    if (access(path.c_str(), mode) != 0) return false;
    if (const char* lsan = std::getenv("LSAN_OPTIONS")) {
        const std::string options = lsan;
        const auto at = options.find("suppressions=");
        if (at != std::string::npos) {
            const auto start = at + std::string("suppressions=").size();
            const std::string file = options.substr(start, options.find(':', start) - start);
            if (access(file.c_str(), R_OK) != 0) return false;
        }
    }
    return true;
}

/// Runs `body` in a child process; its exit status.
int run_in_child(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs `body` in a child process as a user that file permissions apply to.
int as_unprivileged_child(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(kCannotDropRoot);
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ReadOnlyFolder : public ::testing::Test {
protected:
    fs::path data = fs::temp_directory_path() / ("rally-read-only-" + std::to_string(std::random_device{}()));
    const std::string script = std::string(RALLY_TEST_DATA_DIR) + "/scripts/win_level1_then_next.script";

    void SetUp() override {
        log_set_echo(false);
        auto store = KeyValueStore::open(data / "profile.db");
        store->set_int("coins", 60);
        ASSERT_TRUE(store->flush());
        // Readable by everyone, writable by its owner (root) only.
        fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(data, ignored);
    }
};

TEST_F(ReadOnlyFolder, AWholeMatchLogsTheFailureOnceAndShowsTheNotice) {
    const int child = as_unprivileged_child([&] {
        if (!within_reach(script, R_OK)) return kCheckoutOutOfReach;
        std::ifstream file(script);
        std::vector<ScriptCommand> commands;
        ScriptResult result;
        if (!parse_script(file, commands, result)) return 10;
        RunOptions options;
        options.headless = true;
        options.data_dir = data.string();
        options.first_scene = 1;   // the match's scripts start at level selection
        HeadlessGame game(options);
        install_autoplayer(game, options);
        std::ostringstream out;
        if (!run_script(game, commands, out).ok) return 11;
        const auto dumps = read_dumps(out.str());
        if (dumps.size() != 2) return 12;
        // Each dump carries the log lines since the one before.
        int store_errors = 0;
        for (const auto& dump : dumps)
            for (const auto& line : dump.log())
                if (line.rfind("error: store:", 0) == 0) ++store_errors;
        for (const auto& line : log_take())
            if (line.error && line.text.rfind("store:", 0) == 0) ++store_errors;
        if (store_errors != 1) return 20 + std::min(store_errors, 50);
        if (dumps[0].store_int("Winning") != 1) return 13;   // the game went on in memory
        if (!dumps[0].active("SaveNotice/SaveNoticeText")) return 14;
        if (!store().progress_unsaved()) return 15;
        return 0;
    });
    if (child == kCannotDropRoot) GTEST_SKIP() << "cannot drop root here";
    if (child == kCheckoutOutOfReach) GTEST_SKIP() << "the checkout is out of an unprivileged user's reach";
    EXPECT_EQ(child, 0);
    EXPECT_EQ(KeyValueStore::open(data / "profile.db")->get_int("coins"), 60);
}

TEST_F(ReadOnlyFolder, TheGameSaysItsProgressWasNotSavedAndExitsNonZero) {
    const std::string game = std::string(RALLY_BINARY_DIR) + "/src/app/rallyfield";
    const int child = as_unprivileged_child([&] {
        if (!within_reach(script, R_OK) || !within_reach(game, X_OK)) return kCheckoutOutOfReach;
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(game.c_str(), game.c_str(), "--headless", "--scene", "1", "--data", data.c_str(), "--script", script.c_str(), nullptr);
        return 99;
    });
    if (child == kCannotDropRoot) GTEST_SKIP() << "cannot drop root here";
    if (child == kCheckoutOutOfReach) GTEST_SKIP() << "the checkout is out of an unprivileged user's reach";
    EXPECT_EQ(child, 4);
}

TEST_F(ReadOnlyFolder, ARunThatChangesNothingSavesNothingAndExitsZero) {
    // The menu visited once with the folder writable, then again read-only: the second visit
    // writes what the first did (the ad dispatcher's start mark, ...), all of it unchanged.
    const std::string game = std::string(RALLY_BINARY_DIR) + "/src/app/rallyfield";
    const fs::path menu_script = data.string() + "-menu.script";
    std::ofstream(menu_script) << "frames 300\n";
    auto visit = [&] {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(game.c_str(), game.c_str(), "--headless", "--scene", "0", "--data", data.c_str(), "--script",
              menu_script.c_str(), nullptr);
        return 99;
    };
    ASSERT_EQ(run_in_child(visit), 0);
    const int child = as_unprivileged_child([&] {
        if (!within_reach(menu_script, R_OK) || !within_reach(game, X_OK)) return kCheckoutOutOfReach;
        return visit();
    });
    fs::remove(menu_script);
    if (child == kCannotDropRoot) GTEST_SKIP() << "cannot drop root here";
    if (child == kCheckoutOutOfReach) GTEST_SKIP() << "the checkout is out of an unprivileged user's reach";
    EXPECT_EQ(child, 0);
}

TEST(SaveNoticeShown, OnlyWhileProgressIsNotReachingTheDisk) {
    log_set_echo(false);
    RunOptions options;
    options.headless = true;
    options.first_scene = 1;
    HeadlessGame game(options);
    auto notice = [&] {
        const GameObject* text = game.engine().find_any("SaveNotice/SaveNoticeText");
        return text && text->active_in_hierarchy();
    };
    game.advance(2);
    EXPECT_FALSE(notice());
    set_store(KeyValueStore::open(""));   // no file could be used
    game.advance(1);
    EXPECT_TRUE(notice());
    set_store(KeyValueStore::in_memory());   // memory on purpose, as in tests: nothing to tell
    game.advance(1);
    EXPECT_FALSE(notice());
    log_take();
}

}  // namespace
}  // namespace rf::test
