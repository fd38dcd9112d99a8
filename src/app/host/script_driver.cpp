/*
 * Turns text lines into checked commands and applies them one at a time to a headless game. A line
 * passes from the bounded reader to parse_line, which splits it, rejoins free text and has check
 * vet its shape before a command comes out. run_command then trusts that shape and indexes the
 * arguments without testing them again, so commands must come through the parser. Two paths lead
 * there: load_script with run_script parses everything before the game moves, while run_stream
 * alternates parsing and running. A default ScriptResult means success, and the first failure is
 * handed back with its line number.
 */
#include "app/host/script_driver.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <type_traits>

#include "app/host/headless_game.h"
#include "app/host/state_dump.h"
#include "platform/base/log.h"
#include "platform/base/number_text.h"
#include "platform/engine/input.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_input.h"

namespace rf {
namespace {

/// The keys that edit the field being typed into, as a keyboard's do: Return confirms it,
/// Backspace takes a character, Escape (the back key) only ends the edit.
std::optional<TextEdit::Kind> editing_key(const std::string& k) {
    if (k == "Return") return TextEdit::Kind::Submit;
    if (k == "Backspace") return TextEdit::Kind::Backspace;
    if (k == "Escape") return TextEdit::Kind::Commit;
    return std::nullopt;
}

// Names must match exactly: "A" passes and "a" is refused. A lone "F" counts as the letter, since
// a function key needs at least two characters.
bool is_key_name(const std::string& k) {
    if (k == "Escape" || k == "Return" || k == "Backspace") return true;
    if (k.size() == 1 && k[0] >= 'A' && k[0] <= 'Z') return true;
    if (k.size() >= 2 && k.size() <= 3 && k[0] == 'F') {
        int n = 0;
        auto [end, ec] = std::from_chars(k.data() + 1, k.data() + k.size(), n);
        // Comparing `end` refuses trailing characters: "F1x" stops at the x, while "F13" parses
        // fully but falls outside 1 to 12.
        return ec == std::errc() && end == k.data() + k.size() && n >= 1 && n <= 12;
    }
    return false;
}

// An integer must use up the whole text and fit T, so "12x" and an overflowing number both fail.
// After such a failure `out` may still have been written (12 for "12x"), so the value counts only
// when the result is true.
template <class T>
bool to_number(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        double value = 0;
        if (!parse_decimal(s, value)) return false;
        out = T(value);
        return true;
    } else {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size();
    }
}

std::vector<std::string> split_words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

/// Checks one command's shape; returns an empty string when it is well formed.
std::string check(const ScriptCommand& c) {
    const auto& a = c.args;
    const std::string& v = c.verb;
    // Tested first in the conditions below, so that || stops before an argument that is not there
    // is indexed.
    auto count = [&](std::size_t lo, std::size_t hi) { return a.size() >= lo && a.size() <= hi; };
    if (v == "frames") {
        long long n = 0;
        // The upper bound also keeps the count small enough for the int that run_command narrows
        // it to.
        if (!count(1, 1) || !to_number(a[0], n) || n < 0 || n > 100000000) return "frames wants a whole number N >= 0";
    } else if (v == "seconds") {
        double s = 0;
        // NaN compares false with both bounds and would slip past them, hence the separate
        // isfinite test.
        if (!count(1, 1) || !to_number(a[0], s) || !std::isfinite(s) || s < 0 || s > 1e6)
            return "seconds wants a number S >= 0";
    } else if (v == "click") {
        if (!count(1, 1)) return "click wants one PATH";
    } else if (v == "key") {
        if (!count(2, 2) || (a[0] != "down" && a[0] != "up" && a[0] != "tap"))
            return "key wants down|up|tap and a KEY";
        if (!is_key_name(a[1])) return "unknown key '" + a[1] + "' (Escape, Return, Backspace, A-Z, F1-F12)";
    } else if (v == "pointer") {
        double x = 0, y = 0;
        if (!count(3, 3) || (a[0] != "down" && a[0] != "move" && a[0] != "up"))
            return "pointer wants down|move|up X Y";
        // The edges count as inside: "1280 720" passes and "1281 0" does not.
        if (!to_number(a[1], x) || !to_number(a[2], y) || !std::isfinite(x) || !std::isfinite(y) || x < 0 ||
            x > 1280 || y < 0 || y > 720)
            return "pointer X Y must be window pixels within 1280 x 720";
    } else if (v == "type") {
        // parse_line has already joined the text into one argument, so "type A/B two words"
        // arrives here with two arguments, not three.
        if (a.size() != 2) return "type wants a PATH and a TEXT";
    } else if (v == "text") {
        if (a.size() != 1) return "text wants the TEXT to type";
    } else if (v == "send") {
        int n = 0;
        if (!count(2, 3)) return "send wants PATH MESSAGE [INT]";
        // Parsed here just to prove that it fits an int; run_command parses it again for the
        // value.
        if (a.size() == 3 && !to_number(a[2], n)) return "send's argument must be a 32-bit integer";
    } else if (v == "autoplay") {
        if (!count(1, 1) || (a[0] != "on" && a[0] != "off")) return "autoplay wants on or off";
    } else if (v == "dump") {
        if (!a.empty()) return "dump takes no arguments";
    } else {
        return "unknown command '" + v + "'";
    }
    return {};
}

// `end` means that nothing was left to read; a last line without a newline still comes back as
// `line`.
enum class LineRead { line, end, too_long, failed };

/// Reads one line without its newline, giving up past `kMaxScriptLine` bytes so that a file
/// without newlines (a device, a binary) cannot grow the line without bound.
LineRead read_line(std::istream& in, std::string& line) {
    line.clear();
    // Reading the buffer directly lets the loop test the length before it stores each byte. It
    // also lets an exception from the buffer reach the catch below, where the stream's own read
    // functions would by default turn it into a state bit.
    std::streambuf* buffer = in.rdbuf();
    if (!buffer) return LineRead::failed;
    for (;;) {
        int c = std::char_traits<char>::eof();
        try {
            c = buffer->sbumpc();
        } catch (...) {
            // The file buffer reports a read error (a folder, a device that fails) by throwing.
            return LineRead::failed;
        }
        if (c == std::char_traits<char>::eof()) {
            if (in.bad()) return LineRead::failed;
            return line.empty() ? LineRead::end : LineRead::line;
        }
        if (c == '\n') return LineRead::line;
        // The newline test comes first, so a line of exactly kMaxScriptLine bytes is accepted and
        // one more byte is what fails.
        if (line.size() >= kMaxScriptLine) return LineRead::too_long;
        line.push_back(static_cast<char>(c));
    }
}

/// Reads the next line into `line` and counts it in `number`; false at the end of the input, or
/// on a line too long or a read error, which also fill `error`.
bool next_line(std::istream& in, int& number, std::string& line, ScriptResult& error) {
    const LineRead read = read_line(in, line);
    // Returns before counting and without touching `error`, so callers tell a normal end from a
    // failure by `error.ok`, which must be true on entry.
    if (read == LineRead::end) return false;
    ++number;
    if (read == LineRead::too_long) {
        error = {false, number, "line " + std::to_string(number) + ": longer than " + std::to_string(kMaxScriptLine) + " bytes"};
        return false;
    }
    if (read == LineRead::failed) {
        error = {false, number, "line " + std::to_string(number) + ": the script cannot be read"};
        return false;
    }
    return true;
}

}  // namespace

bool parse_line(const std::string& text, int number, std::optional<ScriptCommand>& out, ScriptResult& error) {
    // Cleared first, so blank lines, comments and malformed lines all leave `out` empty.
    out.reset();
    std::string line = text;
    // A file with CRLF line ends leaves a carriage return here, which would otherwise become part
    // of the text of `type` or `text`.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto words = split_words(line);
    // Extracted words are never empty, so words[0][0] exists. A # makes a comment only at the
    // start of the first word; later in the line it belongs to an argument.
    if (words.empty() || words[0][0] == '#') return true;
    ScriptCommand c{number, words[0], {words.begin() + 1, words.end()}};
    if (c.verb == "text") {
        // Typed as on a keyboard: the rest of the line after one space, spaces and all.
        const std::size_t at = line.find("text") + 5;
        // Drops the split words, which have lost their spacing. Two spaces, as in "text  hi", give
        // " hi"; a bare "text" puts `at` beyond the end of the line, so args stays empty and check
        // refuses it.
        c.args.clear();
        if (at < line.size()) c.args.push_back(line.substr(at));
    }
    if (c.verb == "type" && words.size() >= 2) {
        // The text is the rest of the line after the path, spaces and all.
        auto path_at = line.find(words[1], line.find("type") + 4);
        // Blanks before the text are skipped, but inner and trailing ones stay: "type A/B  x y "
        // yields "A/B" and "x y ". With no text left, args holds the path alone and check refuses
        // it.
        auto text_at = line.find_first_not_of(" \t", path_at + words[1].size());
        c.args = {words[1]};
        if (text_at != std::string::npos) c.args.push_back(line.substr(text_at));
    }
    if (auto problem = check(c); !problem.empty()) {
        error = {false, number, "line " + std::to_string(number) + ": " + problem};
        return false;
    }
    out = std::move(c);
    return true;
}

// Appends to `out` without clearing it; on failure the commands parsed before the bad line remain
// there.
bool parse_script(std::istream& in, std::vector<ScriptCommand>& out, ScriptResult& error) {
    std::string line;
    int number = 0;
    error = {};
    while (next_line(in, number, line, error)) {
        std::optional<ScriptCommand> c;
        if (!parse_line(line, number, c, error)) return false;
        if (c) out.push_back(std::move(*c));
    }
    return error.ok;
}

bool load_script(const std::string& source, std::vector<ScriptCommand>& out) {
    // Declared outside the branch because `in` may point to it until parsing ends.
    std::ifstream file;
    std::istream* in = &std::cin;
    if (source != "-") {
        file.open(source);
        if (!file) {
            std::fprintf(stderr, "rallyfield: cannot read script '%s'\n", escaped_line(source).c_str());
            return false;
        }
        in = &file;
    }
    ScriptResult result;
    if (!parse_script(*in, out, result)) {
        std::fprintf(stderr, "rallyfield: script %s\n", escaped_line(result.message).c_str());
        return false;
    }
    return true;
}

// The game is advanced here only for `frames`, `seconds` and a key tap. After a pointer move or a
// key down, a script needs one of those for frames to pass.
ScriptResult run_command(HeadlessGame& game, const ScriptCommand& c, std::ostream& out) {
    Engine& engine = game.engine();
    auto fail = [&c](const std::string& why) {
        return ScriptResult{false, c.line, "line " + std::to_string(c.line) + ": " + why};
    };
    const auto& a = c.args;
    if (c.verb == "frames") {
        long long n = 0;
        to_number(a[0], n);
        game.advance(int(n));
    } else if (c.verb == "seconds") {
        double s = 0;
        to_number(a[0], s);
        // Rounds up, so part of a frame costs a whole one. The 1e-9 absorbs floating-point noise
        // from the division: a quotient of 30.0000000001 gives 30 frames, while 30.2 gives 31.
        game.advance(int(std::ceil(s / HeadlessGame::kFrameSeconds - 1e-9)));
    } else if (c.verb == "click") {
        GameObject* o = engine.find(a[0]);
        Button* b = o ? o->get<Button>() : nullptr;
        if (!b) return fail("no active button at '" + a[0] + "'");
        if (!engine.ui().click(*b)) return fail("the button at '" + a[0] + "' is not interactable");
    } else if (c.verb == "key" && engine.ui().typing() && editing_key(a[1]) && a[0] != "up") {
        // A field has the keyboard: the key edits it, as the desktop's keyboard does.
        engine.input().type_key(*editing_key(a[1]));
        // Both down and tap send the edit once; a tap also lets a frame pass. An "up" goes to
        // release_key below instead, so a key pressed before the field took the keyboard can still
        // be released.
        if (a[0] == "tap") game.advance(1);
    } else if (c.verb == "key") {
        if (a[0] == "down") engine.input().press_key(a[1]);
        else if (a[0] == "up") engine.input().release_key(a[1]);
        else {
            engine.input().press_key(a[1]);
            // A frame must run between press and release, or no frame would find the key held.
            game.advance(1);
            engine.input().release_key(a[1]);
        }
    } else if (c.verb == "pointer") {
        double x = 0, y = 0;
        to_number(a[1], x);
        to_number(a[2], y);
        // The position is set before the button, so a press or release happens at the new
        // coordinates; "move" leaves the button as it was.
        engine.input().set_pointer(float(x), float(y));
        if (a[0] == "down") engine.input().set_pointer_button(true);
        if (a[0] == "up") engine.input().set_pointer_button(false);
    } else if (c.verb == "type") {
        GameObject* o = engine.find(a[0]);
        InputField* f = o ? o->get<InputField>() : nullptr;
        if (!f) return fail("no active input field at '" + a[0] + "'");
        // Replaces the field's text whether or not it has the keyboard, unlike `text` below.
        f->set_text(a[1]);
        // Set while the field has the keyboard: the edit goes on from the new text.
        if (engine.ui().focused_field(engine) == f) engine.ui().focus(f);
    } else if (c.verb == "text") {
        // What a keyboard would type: it reaches the field with the keyboard, or nothing.
        engine.input().type_text(a[0]);
    } else if (c.verb == "send") {
        GameObject* o = engine.find(a[0]);
        if (!o) return fail("no active object at '" + a[0] + "'");
        int n = 0;
        if (a.size() == 3 && to_number(a[2], n)) engine.send_message(*o, a[1], n);
        else engine.send_message(*o, a[1]);
    } else if (c.verb == "autoplay") {
        game.set_autoplay(a[0] == "on");
    } else if (c.verb == "dump") {
        out << dump_state(engine) << '\n';
        // A program on the other end of a pipe may wait for this dump before it sends its next
        // line, so the dump must not linger in the buffer.
        out.flush();
    }
    return {};
}

ScriptResult run_script(HeadlessGame& game, const std::vector<ScriptCommand>& commands, std::ostream& out) {
    for (const auto& c : commands) {
        if (auto r = run_command(game, c, out); !r.ok) return r;
        // A game that quits (the menu's Exit) ends its script, as it ends a player's session.
        if (game.engine().app().quit_requested) break;
    }
    return {};
}

ScriptResult run_stream(HeadlessGame& game, std::istream& in, std::ostream& out) {
    std::string line;
    int number = 0;
    ScriptResult error;
    while (next_line(in, number, line, error)) {
        std::optional<ScriptCommand> c;
        // Unlike in run_script, the commands before a malformed line have already run by now, and
        // their effects stay.
        if (!parse_line(line, number, c, error)) return error;
        if (!c) continue;
        if (auto r = run_command(game, *c, out); !r.ok) return r;
        if (game.engine().app().quit_requested) break;
    }
    // Still a success after the end of input or a quit; after an over-long line or a read error it
    // holds what next_line filled in.
    return error;
}

}  // namespace rf
