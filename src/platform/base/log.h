#pragma once
// The game's log: plain lines and error lines, written to standard error and kept for tests
// and the driver's dump. Player never sees these.
#include <string>
#include <string_view>
#include <vector>

namespace rf {

struct LogLine {
    bool error = false;
    std::string text;
};

/// `text` on one line: control bytes (a newline, a carriage return, an escape sequence) written
/// as \n, \r, \t or \xNN, so nothing read from outside can break a line or drive a terminal.
std::string escaped_line(std::string_view text);

/// Appends a plain line (control bytes escaped).
void log_line(std::string_view text);
/// Appends an error line (control bytes escaped).
void log_error(std::string_view text);

/// Lines written since the last take; clears the buffer.
std::vector<LogLine> log_take();
/// Lines written since the last take, without clearing.
const std::vector<LogLine>& log_peek();
/// Whether lines also go to standard error (on by default; the driver and tests may turn it off).
void log_set_echo(bool echo);

}  // namespace rf
