#pragma once
// Runs a driver script against a headless game, one command per line ('#' starts a comment):
//   frames N | seconds S | click PATH | key down|up|tap KEY | pointer down|move|up X Y
//   type PATH TEXT | send PATH MESSAGE [INT] | autoplay on|off | dump
// Every line is checked before the first one runs; a malformed line, or a command that cannot
// be carried out (no such button), stops the run with its line number.
#include <iosfwd>
#include <string>
#include <vector>

namespace rf {

class HeadlessGame;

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

/// Parses a whole script; on a malformed line fills `error` and returns false.
bool parse_script(std::istream& in, std::vector<ScriptCommand>& out, ScriptResult& error);

/// Reads and parses the script at `source` ("-" for standard input). On failure prints why
/// ("rallyfield: script line N: ...") to standard error and returns false.
bool load_script(const std::string& source, std::vector<ScriptCommand>& out);

/// Runs parsed commands, writing each dump to `out`.
ScriptResult run_script(HeadlessGame& game, const std::vector<ScriptCommand>& commands, std::ostream& out);

}  // namespace rf
