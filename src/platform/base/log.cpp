/*
 * Sends plain and error lines through append(), which stores them in one shared buffer and echoes
 * them if asked. Buffer and echo flag are function-local statics, so logging works even during
 * static initialisation.
 */
#include "platform/base/log.h"

#include <cstdio>
#include <utility>

namespace rf {
namespace {
std::vector<LogLine>& buffer() {
    static std::vector<LogLine> lines;
    return lines;
}
bool& echo() {
    static bool on = true;
    return on;
}
// Nobody taking the lines (a long run without dumps) must not grow memory without bound.
constexpr std::size_t kMaxKeptLines = 10000;

void append(bool error, std::string_view text) {
    auto& lines = buffer();
    // At 10000 lines the oldest 5000 go together, so the shifting cost comes once per 5000 lines.
    if (lines.size() >= kMaxKeptLines) lines.erase(lines.begin(), lines.begin() + kMaxKeptLines / 2);
    lines.push_back({error, std::string(text)});
    if (echo()) std::fprintf(stderr, "%s%.*s\n", error ? "error: " : "", int(text.size()), text.data());
}
}  // namespace

void log_line(std::string_view text) { append(false, text); }
void log_error(std::string_view text) { append(true, text); }
std::vector<LogLine> log_take() { return std::exchange(buffer(), {}); }
const std::vector<LogLine>& log_peek() { return buffer(); }
void log_set_echo(bool on) { echo() = on; }

}  // namespace rf
