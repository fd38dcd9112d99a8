// Two copies of the game on one profile: the second says so in one line and leaves without
// writing, so the first copy's progress stands; once the first is gone, the profile is free.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>

#include "app/host/headless_game.h"
#include "game_command.h"
#include "platform/base/log.h"
#include "platform/engine/store_service.h"
#include "platform/store/profile_lock.h"
#include "profile/Preferences.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using test::CommandResult;

// Runs a real second process that tries to play a level on the given profile. The folder is quoted
// for the shell in case its path has spaces.
CommandResult run_game(const fs::path& data) {
    return test::run_command("printf 'send LevelSelect PlayLevel 1\\nframes 30\\n' | " + test::game_executable() +
                             " --headless --scene 1 --data '" + data.string() + "' --script -");
}

class OneCopyPerProfile : public ::testing::Test {
protected:
    // The test framework builds a new fixture object for each test, so each gets its own random
    // folder and cannot meet a lock or a profile left by another.
    fs::path data = fs::temp_directory_path() / ("rally-two-copies-" + std::to_string(std::random_device{}()));
    void TearDown() override {
        // With an error code, remove_all does not throw for what it cannot delete, so cleaning up
        // cannot fail a test.
        std::error_code ignored;
        fs::remove_all(data, ignored);
    }
};

TEST_F(OneCopyPerProfile, ASecondCopyLeavesWithoutWritingAndTheFirstKeepsItsProgress) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    // A fork copies stdio buffers that are not yet written, and the child could then print the
    // parent's pending output again.
    std::fflush(nullptr);
    const pid_t first = fork();
    if (first == 0) {
        // The first copy: reaches level 10 with 500 coins, saves, and plays on.
        close(ready[0]);
        log_set_echo(false);
        RunOptions options;
        options.headless = true;
        options.data_dir = data.string();
        options.first_scene = 1;
        HeadlessGame game(options);
        Preferences::Instance().Level(10);
        Preferences::Instance().Coins(500);
        // Sent only after the progress has been set, so the parent's read also waits until the
        // profile is ready. An 'n' tells it that the child did not get the profile.
        const char go = game.profile_in_use() ? 'n' : 'y';
        // _exit leaves without the exit handlers of the test program, which belong to the parent.
        if (write(ready[1], &go, 1) != 1) _exit(1);
        // The child must not return from here, or it would carry on with the parent's checks and
        // tests. It stays, holding the profile, until it is killed.
        for (;;) pause();
    }
    ASSERT_GT(first, 0);
    // With the parent's write end closed, a child that dies early makes the read below return 0;
    // left open, it would make the read wait forever.
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    ASSERT_EQ(go, 'y');
    // Taken while the first copy sits in pause(), so any later difference comes from the second
    // copy.
    const std::string saved = read_bytes(data / "profile.db");

    const CommandResult second = run_game(data);
    EXPECT_EQ(second.status, 3);
    EXPECT_NE(second.output.find("already running with the profile in " + data.string()), std::string::npos)
        << second.output;
    EXPECT_EQ(read_bytes(data / "profile.db"), saved);   // not a byte written

    // SIGKILL cannot be caught, so no destructor or saving code runs in the first copy. The
    // waitpid then makes sure it is gone before the third copy starts.
    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);

    // The first copy died without closing anything: the operating system freed its lock.
    const CommandResult third = run_game(data);
    EXPECT_EQ(third.status, 0) << third.output;
    auto store = KeyValueStore::open(data / "profile.db");
    // The third copy has itself played for 30 frames by now, and the first copy's level and coins
    // must still stand.
    EXPECT_EQ(store->get_int("level"), 10);
    EXPECT_EQ(store->get_int("coins"), 500);
}

struct ModeCase {
    const char* name;
    const char* arguments;
};
// The test framework finds this by argument lookup and prints the case's name; without it, a
// failure would show the struct's raw bytes.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class EveryWayToRun : public OneCopyPerProfile, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(EveryWayToRun, LeavesAnotherCopysProfileAloneWithTheSameLine) {
    fs::create_directories(data);
    // The store is a temporary that closes at the end of this statement, before the bytes are read
    // and the lock is taken.
    KeyValueStore::open(data / "profile.db")->set_int("coins", 500);
    const std::string saved = read_bytes(data / "profile.db");
    // This test holds the profile as the first copy of the game would.
    const ProfileLock held = ProfileLock::take(data / "profile.db");
    ASSERT_EQ(held.state(), ProfileLock::State::held);

    const CommandResult run = test::run_command(std::string("printf 'frames 5\\n' | ") + test::game_executable() +
                                                " --data '" + data.string() + "' " + GetParam().arguments);
    EXPECT_EQ(run.status, 3) << run.output;
    EXPECT_NE(run.output.find("rallyfield: the game is already running with the profile in " + data.string() +
                              "; close it first"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(read_bytes(data / "profile.db"), saved);
}

// The lambda turns each case's name into part of the test's name, where the framework does not
// allow spaces or dashes; the arguments could not serve as names.
INSTANTIATE_TEST_SUITE_P(Modes, EveryWayToRun,
                         ::testing::Values(ModeCase{"Script", "--headless --script -"},
                                           ModeCase{"Stream", "--headless --stream"},
                                           ModeCase{"Frames", "--headless --frames 5"},
                                           ModeCase{"BotGames", "--headless --bot-games 1"},
                                           ModeCase{"Demo", "--demo"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lock that conflicts only between processes would let the second game in here, so this covers a
// case the forked test cannot.
TEST_F(OneCopyPerProfile, ACopyInTheSameFolderIsRefusedInProcessToo) {
    log_set_echo(false);
    RunOptions options;
    options.headless = true;
    options.data_dir = data.string();
    HeadlessGame first(options);
    ASSERT_FALSE(first.profile_in_use());
    HeadlessGame second(options);
    EXPECT_TRUE(second.profile_in_use());
    EXPECT_EQ(second.engine().find_any("SaveNotice"), nullptr);   // no scene was built
}

}  // namespace
}  // namespace rf
