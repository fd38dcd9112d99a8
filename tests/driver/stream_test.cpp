// The driver's stream: each line of standard input runs as soon as it arrives and every dump is
// written at once, so an outside program can watch the game and answer it. A small Python
// program plays a point that way; a malformed line still stops the run with its number.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game_command.h"

namespace rf {
namespace {

using test::CommandResult;
using test::run_command;

const std::string kGame = test::game_executable();

TEST(Stream, APythonProgramPlaysAPointWatchingTheDumps) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    // The program waits for each dump before it sends its next line: a driver that read its
    // whole input first would never answer it.
    const CommandResult out = run_command("python3 " + std::string(RALLY_TEST_DATA_DIR) + "/driver/stream_player.py " + kGame);
    EXPECT_EQ(out.status, 0) << out.output;
    EXPECT_NE(out.output.find("point played"), std::string::npos) << out.output;
}

TEST(Stream, AMalformedLineStopsTheRunAfterTheLinesBeforeIt) {
    const CommandResult out = run_command("printf 'frames 1\\ndump\\n# a comment\\nframes soon\\ndump\\n' | " + kGame +
                                          " --headless --stream");
    EXPECT_EQ(out.status, 2);
    EXPECT_NE(out.output.find("line 4"), std::string::npos) << out.output;
    // The dump before the bad line was written; the one after it never ran.
    std::size_t dumps = 0;
    for (std::size_t at = out.output.find("\"frame\""); at != std::string::npos; at = out.output.find("\"frame\"", at + 1))
        ++dumps;
    EXPECT_EQ(dumps, 1u) << out.output;
}

}  // namespace
}  // namespace rf
