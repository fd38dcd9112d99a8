/*
 * Drives the game by script at three depths: the parser alone, a whole run inside this process,
 * and the built executable behind a shell pipe. The parsing helper returns the result and, on
 * request, the commands; the Driver fixture passes those to a newly built headless game and
 * returns what the run printed. Tests that need a process of their own, an exit status or the
 * profile on disk use popen, and pclose then supplies the status. Errors are checked by line
 * number, counted from 1 with comments and blank lines included.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/host/headless_game.h"
#include "app/host/json_writer.h"
#include "app/host/script_driver.h"
#include "platform/base/log.h"
#include "platform/store/key_value_store.h"

namespace rf {
namespace {

// Copies the commands out even when parsing fails. The return value of parse_script is dropped
// because callers look at ok in the result.
ScriptResult parse(const std::string& text, std::vector<ScriptCommand>* out = nullptr) {
    std::istringstream in(text);
    std::vector<ScriptCommand> commands;
    ScriptResult result;
    parse_script(in, commands, result);
    if (out) *out = commands;
    return result;
}

TEST(ScriptParsing, MalformedLinesAreNamedByNumber) {
    struct Case {
        const char* script;
        int line;
    } cases[] = {
        {"frames 10\nframes ten\n", 2},
        {"# comment\n\nwarp 3\n", 3},
        {"frames -1\n", 1},
        {"seconds nan\n", 1},
        {"key press A\n", 1},
        {"key tap Enter\n", 1},
        {"key tap F13\n", 1},
        {"pointer down 10\n", 1},
        {"pointer move 2000 10\n", 1},
        {"send ball Serve 99999999999\n", 1},
        {"autoplay maybe\n", 1},
        {"dump now\n", 1},
        {"type NameField\n", 1},
    };
    for (auto& c : cases) {
        auto r = parse(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.line, c.line) << c.script;
        // The message has to begin with the line number, not just contain it.
        EXPECT_EQ(r.message.rfind("line " + std::to_string(c.line) + ":", 0), 0u) << r.message;
    }
}

TEST(ScriptParsing, WellFormedScriptsParse) {
    std::vector<ScriptCommand> commands;
    auto r = parse("frames 3\nseconds 0.5\nkey tap Escape\nkey down F11\npointer down 640 360\n"
                   "type Panel/NameField  Ann  O'Neil; DROP TABLE\nsend ball Serve 2\nautoplay on\ndump\n",
                   &commands);
    ASSERT_TRUE(r.ok) << r.message;
    // Stops the test on a wrong count, since the next check indexes into the vector.
    ASSERT_EQ(commands.size(), 9u);
    // The type command splits only once, after the path. The gap there is dropped, but the double
    // space inside the text survives, and the quote and semicolon have no special meaning.
    EXPECT_EQ(commands[5].args, (std::vector<std::string>{"Panel/NameField", "Ann  O'Neil; DROP TABLE"}));
}

struct Driver : ::testing::Test {
    // Builds a new game for each call and returns only what the script printed. When the run
    // fails, that is the output up to the failing line, and the reason is in result if the caller
    // passed one.
    std::string run(const std::string& script, std::uint64_t seed = 1, ScriptResult* result = nullptr) {
        std::vector<ScriptCommand> commands;
        auto parsed = parse(script, &commands);
        EXPECT_TRUE(parsed.ok) << parsed.message;
        RunOptions options;
        options.headless = true;
        options.seed = seed;
        log_set_echo(false);
        HeadlessGame game(options);
        std::ostringstream out;
        auto r = run_script(game, commands, out);
        if (result) *result = r;
        return out.str();
    }
};

TEST_F(Driver, DumpPrintsOneJsonLineWithTheStateFields) {
    std::string out = run("frames 10\ndump\n");
    // A single newline proves that the whole state fits on one line, with line breaks inside texts
    // escaped.
    ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    for (const char* field : {"\"frame\":10", "\"time\":", "\"time_scale\":", "\"scene\":{\"index\":0",
                              "\"objects\":[", "\"store\":{", "\"session\":{\"CurrentLevel\":1", "\"log\":["})
        EXPECT_NE(out.find(field), std::string::npos) << field << " in " << out;
}

/// Standard output of the game executable run headless with `args`, the script on standard input.
std::string run_executable(const std::string& script, const std::string& args) {
    const std::string exe = std::string(RALLY_BINARY_DIR) + "/src/app/rallyfield";
    // The script goes inside single quotes and through printf, so callers write \\n for a line end
    // and must avoid apostrophes and percent signs. Standard error is dropped to leave only the
    // dumps.
    const std::string cmd = "printf '" + script + "' | " + exe + " --headless " + args + " --script - 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return {};
    std::string output;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe)) output += buf;
    pclose(pipe);
    return output;
}

// Two processes, as a player would run them: the profile and the session are process-wide, so
// a second game in the same process would start from the first one's.
TEST(Executable, TheSameSeedAndScriptGiveTheSameOutput) {
    const std::string script = "frames 30\\ndump\\nkey tap Escape\\nframes 30\\ndump\\n";
    const std::string first = run_executable(script, "--seed 7");
    // Two dumps must really have been printed; otherwise two failed starts, both giving an empty
    // string, would compare as equal.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 2) << first;
    EXPECT_EQ(first, run_executable(script, "--seed 7"));
}

TEST_F(Driver, ACommandThatCannotBeCarriedOutStopsAtItsLine) {
    ScriptResult r;
    std::string out = run("frames 1\ndump\nclick NoSuchButton\ndump\n", 1, &r);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 3);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

TEST_F(Driver, APointerPressAndReleaseOnAButtonClicksItAsAClickDoes) {
    RunOptions options;
    options.headless = true;
    log_set_echo(false);
    UiRect ok;
    {
        // A fresh profile opens on the name entry; its OK confirms the name.
        HeadlessGame probe(options);
        GameObject* button = probe.engine().find_any("FirstInputPanel/OK");
        ASSERT_NE(button, nullptr);
        // Copied by value because the button goes away with probe at the closing brace, before
        // run() builds its own game.
        ok = *button->ui_rect();
    }
    // Aims at the middle of the button in whole pixels: x 600 and width 81 give 640.
    const std::string at = std::to_string(int(ok.x + ok.width / 2)) + " " + std::to_string(int(ok.y + ok.height / 2));
    // The frame between down and up makes the game see the press and the release in separate
    // frames.
    const std::string by_pointer = run("frames 1\npointer down " + at + "\nframes 1\npointer up " + at + "\nframes 3\ndump\n");
    EXPECT_NE(by_pointer.find("\"PlayerName\":\"Player\""), std::string::npos) << by_pointer;
    // Let go elsewhere, and nothing is clicked.
    const std::string off = run("frames 1\npointer down " + at + "\nframes 1\npointer up 5 715\nframes 3\ndump\n");
    EXPECT_EQ(off.find("\"PlayerName\":"), std::string::npos) << off;
}

// The exit dialog's Quit ends the game: the rest of the script does not run, the run exits 0,
// and what was changed is in the profile on disk.
TEST(Executable, QuitFromTheMenuEndsTheRunCleanly) {
    // The process id keeps simultaneous runs apart, and the removal below clears a folder left by
    // an earlier process with the same id.
    const auto data = std::filesystem::temp_directory_path() / ("rallyfield-quit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    const std::string exe = std::string(RALLY_BINARY_DIR) + "/src/app/rallyfield";
    // Confirms a name so that there is a change to save, opens the exit dialog with Escape and
    // answers Yes. The misspelled field name has to match the object's name in the scene, or the
    // type command would not find it.
    const std::string script = "frames 1\\ntype FirstInputPanel/PlayerNameInptuField Quinn\\nclick FirstInputPanel/OK\\n"
                               "key tap Escape\\nframes 1\\nclick ExitDialog/Yes\\nframes 2\\ndump\\n";
    // The date service is pointed at this machine itself, so the run does not depend on an outside
    // network.
    const std::string cmd = "printf '" + script + "' | " + exe + " --headless --data '" + data.string() +
                            "' --date-service http://127.0.0.1:9/ --script - 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe)) output += buf;
    // pclose returns the wait status, so 0 means a normal exit with code 0; death by a signal
    // would also differ from 0.
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, "");   // the dump after Quit never ran
    // Opened only after pclose has waited for the game to end, so it shows what the game left on
    // disk.
    auto store = KeyValueStore::open(data / "profile.db");
    EXPECT_EQ(store->get_string("PlayerName"), "Quinn");
    EXPECT_EQ(store->get_int("coins"), 60);
    // Closes the database before its folder is deleted.
    store.reset();
    std::filesystem::remove_all(data);
}

TEST(Json, QuotesEscapesAndRepairsInvalidUtf8) {
    EXPECT_EQ(JsonWriter::quote("a\"b\\c\n"), "\"a\\\"b\\\\c\\u000a\"");
    EXPECT_EQ(JsonWriter::quote("caf\xc3\xa9"), "\"caf\xc3\xa9\"");
    EXPECT_EQ(JsonWriter::quote("bad\xff"), "\"bad\\ufffd\"");
}

TEST(Executable, AMalformedScriptExitsNonZeroNamingItsLine) {
    const std::string exe = std::string(RALLY_BINARY_DIR) + "/src/app/rallyfield";
    // Here standard error is joined to the output, because the check below looks for the error
    // message, which the other runs throw away.
    const std::string cmd = "printf 'frames 1\\nbogus\\n' | " + exe + " --headless --script - 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) output += buf;
    int status = pclose(pipe);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("line 2"), std::string::npos) << output;
}

}  // namespace
}  // namespace rf
