// Input the driver cannot trust: scripts that cannot be read or never end a line, and texts in
// the game's state that are not valid UTF-8, which a dump must still print as strict JSON.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/host/headless_game.h"
#include "app/host/json_writer.h"
#include "app/host/script_driver.h"
#include "app/host/state_dump.h"
#include "game_command.h"
#include "platform/base/log.h"
#include "platform/engine/store_service.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

using test::run_command;

std::string game() { return test::game_executable(); }

TEST(ScriptInput, AnUnreadableOrEndlessScriptStopsTheRunWithItsLine) {
    struct Case {
        const char* source;
        const char* says;
    } cases[] = {
        {"/", "cannot be read"},            // a folder opens but cannot be read
        {"/dev/zero", "longer than"},      // no newline ever comes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const auto result = run_command(game() + " --headless --script " + c.source);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.output.find("line 1: "), std::string::npos) << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << result.output;
    }
}

// The doubled backslashes reach the shell as \033 and \007, and its printf turns them into the raw
// bytes, so the game reads real control characters from the pipe.
TEST(ScriptInput, AnErrorNamingWhatTheScriptSaidPrintsItsControlBytesEscaped) {
    // A terminal escape and a bell in a path: the error stays one plain line.
    const auto result = run_command("printf 'click \\033[2JGone\\007\\n' | " + game() + " --headless --script -");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.output.find('\033'), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find('\007'), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("'\\x1b[2JGone\\x07'"), std::string::npos) << result.output;
}

TEST(LogLines, ControlBytesAreWrittenEscapedSoEachStaysOneLine) {
    log_set_echo(false);
    log_take();
    // The explicit length of 15 keeps the zero byte and the "end" after it; built from the bare
    // literal, the string would stop after 11 bytes.
    log_line(std::string("a\nb\r\tc\x1b[0m\x7f\0end", 15));
    log_error("plain text stays");
    const auto lines = log_take();
    ASSERT_EQ(lines.size(), 2u);
    // Newline, carriage return and tab get their short escapes, the other control bytes \x and two
    // hex digits. The zero byte is written out too and does not cut the line.
    EXPECT_EQ(lines[0].text, "a\\nb\\r\\tc\\x1b[0m\\x7f\\x00end");
    EXPECT_EQ(lines[1].text, "plain text stays");
}

TEST(ScriptInput, ALineJustWithinTheLimitIsReadAndOnePastItIsNot) {
    // The # plus kMaxScriptLine - 1 letters makes a line of exactly kMaxScriptLine characters, not
    // counting its newline.
    const std::string comment = "#" + std::string(kMaxScriptLine - 1, 'x');
    // The second text adds one more x, which puts its second line one past the limit. The accepted
    // text yields two commands from three lines because the comment is not a command; its line
    // value of 0 is not compared.
    for (const auto& [text, ok, line] : {std::tuple{"frames 1\n" + comment + "\nframes 1\n", true, 0},
                                         std::tuple{"frames 1\n" + comment + "x\nframes 1\n", false, 2}}) {
        std::istringstream in(text);
        std::vector<ScriptCommand> commands;
        ScriptResult result;
        EXPECT_EQ(parse_script(in, commands, result), ok);
        if (!ok) EXPECT_EQ(result.line, line);
        else EXPECT_EQ(commands.size(), 2u);
    }
}

/// A strict decoder, written from the code point rules rather than byte tables: every sequence
/// must decode to a scalar value (no surrogate, nothing past U+10FFFF) in its shortest form.
bool strictly_utf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. Stray
        // continuation bytes 0x80 to 0xBF and leads from 0xF8 up match no pattern and get 0, which
        // is refused along with sequences that run past the end.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > s.size()) return false;
        // The mask keeps the lead's payload bits: 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4.
        // Length 1 is handled apart because the shift would give 0x3F and lose a bit of ASCII.
        unsigned long code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. For C3 A9 the lead leaves 3, and 3 << 6 | 0x29
            // gives 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length, the smallest code point that needs that many bytes. C0 AF decodes to
        // 0x2F, below 0x80, so it is refused as overlong; ED A0 80 gives 0xD800 and falls to the
        // surrogate check.
        const unsigned long shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// One replacement stands for the longest piece that could still have begun a valid sequence. E2 82
// before x is such a start, so two bytes become one replacement; 80 cannot follow E0, so E0 80 AF
// breaks up into three. The valid row includes both edges, U+D7FF just below the surrogates and
// U+10FFFF. The literal is split before b because the hex escape would otherwise take b in as
// another digit.
TEST(DumpText, EveryIllFormedSequenceBecomesOneReplacement) {
    struct Case {
        const char* name;
        std::string text;
        std::string quoted;
    } cases[] = {
        {"overlong slash", "a\xC0\xAF" "b", "\"a\\ufffd\\ufffdb\""},
        {"overlong three bytes", "\xE0\x80\xAF", "\"\\ufffd\\ufffd\\ufffd\""},
        {"overlong four bytes", "\xF0\x80\x80\xAF", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"high surrogate", "\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"low surrogate", "\xED\xBF\xBF", "\"\\ufffd\\ufffd\\ufffd\""},
        {"past the last code point", "\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"lead F5", "\xF5\x80", "\"\\ufffd\\ufffd\""},
        {"lead F7", "\xF7\xBF\xBF\xBF", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"cut short", "\xE2\x82" "x", "\"\\ufffdx\""},
        {"stray continuation", "\x80", "\"\\ufffd\""},
        {"valid", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xED\x9F\xBF\xF4\x8F\xBF\xBF",
         "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xED\x9F\xBF\xF4\x8F\xBF\xBF\""},
    };
    for (const auto& c : cases) {
        const std::string quoted = JsonWriter::quote(c.text);
        EXPECT_EQ(quoted, c.quoted) << c.name;
        EXPECT_TRUE(strictly_utf8(quoted)) << c.name;
    }
}

TEST(DumpText, TheDumpOfAHostileTextPassesAStrictDecoder) {
    log_set_echo(false);
    RunOptions options;
    options.headless = true;
    HeadlessGame game(options);
    std::string hostile;
    // The counter is an int because an unsigned char could never exceed 0xFF and the loop would
    // not end.
    for (int byte = 0x80; byte <= 0xFF; ++byte) hostile += static_cast<char>(byte);
    hostile += "\xC0\xAF\xE0\x80\xAF\xED\xA0\x80\xF4\x90\x80\x80\xF5\xF6\xF7";
    // The same bytes go in as a value here and as a key below, so the dump has to repair both
    // sides of a store entry.
    store().set_string("PlayerName", hostile);
    store().set_string(hostile, "a key can be hostile too");
    const std::string dump = dump_state(game.engine());
    EXPECT_TRUE(strictly_utf8(dump));
    EXPECT_EQ(dump.find("\\ud8"), std::string::npos);   // no surrogate escapes either
}

}  // namespace
}  // namespace rf
