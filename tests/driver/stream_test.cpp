// The driver's stream: each line of standard input runs as soon as it arrives and every dump is
// written at once, so an outside program can watch the game and answer it. A small Python
// program plays a point that way; a malformed line still stops the run with its number.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>


namespace rf {
namespace {

struct Output {
    std::string text;
    int status = -1;
};

Output run(const std::string& command) {
    Output out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe)) out.text += buf;
    const int status = pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

const std::string kGame = std::string(RALLY_BINARY_DIR) + "/src/app/rallyfield";

TEST(Stream, APythonProgramPlaysAPointWatchingTheDumps) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    // The program waits for each dump before it sends its next line: a driver that read its
    // whole input first would never answer it.
    const Output out = run("python3 " + std::string(RALLY_TEST_DATA_DIR) + "/driver/stream_player.py " + kGame + " 2>&1");
    EXPECT_EQ(out.status, 0) << out.text;
    EXPECT_NE(out.text.find("point played"), std::string::npos) << out.text;
}

TEST(Stream, AMalformedLineStopsTheRunAfterTheLinesBeforeIt) {
    const Output out = run("printf 'frames 1\\ndump\\n# a comment\\nframes soon\\ndump\\n' | " + kGame +
                           " --headless --stream 2>&1");
    EXPECT_EQ(out.status, 2);
    EXPECT_NE(out.text.find("line 4"), std::string::npos) << out.text;
    // The dump before the bad line was written; the one after it never ran.
    std::size_t dumps = 0;
    for (std::size_t at = out.text.find("\"frame\""); at != std::string::npos; at = out.text.find("\"frame\"", at + 1))
        ++dumps;
    EXPECT_EQ(dumps, 1u) << out.text;
}

}  // namespace
}  // namespace rf
