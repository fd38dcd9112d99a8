#pragma once
// Runs a driver script against a headless game, one command per line ('#' starts a comment):
//   frames N | seconds S | click PATH | key down|up|tap KEY | pointer down|move|up X Y
//   type PATH TEXT | text TEXT | send PATH MESSAGE [INT] | autoplay on|off | dump
// `type` sets a field's text; `text` types on the keyboard, into the field that has it. While a
// field has the keyboard, Return confirms it, Backspace edits and Escape ends the edit.
// Every line of a script is checked before the first one runs; a stream runs each line as it
// arrives. A malformed line, a line too long to be a command, a read error, or a command that
// cannot be carried out (no such button), stops the run with its line number.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace rf {

class HeadlessGame;

/// The longest line a script may hold; anything longer is not a script (a device, a binary).
inline constexpr std::size_t kMaxScriptLine = 64 * 1024;

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;   // the text of `type` keeps its spaces in args[1]
};

struct ScriptResult {
    bool ok = true;
    int line = 0;          // the failing line
    std::string message;   // "line N: ..."
};

/// Parses one line (number `number`): `out` gets its command, or nothing for a blank line or a
/// comment. On a malformed line fills `error` and returns false.
bool parse_line(const std::string& line, int number, std::optional<ScriptCommand>& out, ScriptResult& error);

/// Parses a whole script; on a malformed or over-long line or a read error fills `error` with the
/// line's number and returns false.
bool parse_script(std::istream& in, std::vector<ScriptCommand>& out, ScriptResult& error);

/// Reads and parses the script at `source` ("-" for standard input). On failure prints why
/// ("rallyfield: script line N: ...") to standard error and returns false.
bool load_script(const std::string& source, std::vector<ScriptCommand>& out);

/// Runs one parsed command, writing a dump to `out` and flushing it.
ScriptResult run_command(HeadlessGame& game, const ScriptCommand& command, std::ostream& out);

/// Runs parsed commands, writing each dump to `out`.
ScriptResult run_script(HeadlessGame& game, const std::vector<ScriptCommand>& commands, std::ostream& out);

/// Runs each line of `in` as soon as it has arrived, so another program can watch the dumps and
/// answer them; a malformed line stops the run with its number, like a script's.
ScriptResult run_stream(HeadlessGame& game, std::istream& in, std::ostream& out);

}  // namespace rf
