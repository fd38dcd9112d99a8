/*
 * Escapes each line, keeps it in one process-wide buffer and, while echo is on, also prints it to
 * standard error. Plain and error lines share that buffer in call order until log_take empties it
 * or the cap trims it.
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
    // At 10000 kept lines the oldest 5000 go first, so the new line makes 5001.
    if (lines.size() >= kMaxKeptLines) lines.erase(lines.begin(), lines.begin() + kMaxKeptLines / 2);
    lines.push_back({error, escaped_line(text)});
    const std::string& kept = lines.back().text;
    if (echo()) std::fprintf(stderr, "%s%s\n", error ? "error: " : "", kept.c_str());
}
}  // namespace

std::string escaped_line(std::string_view text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, so bytes from 0x80 up count as printable below and UTF-8 text passes
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            // Two hex digits, high half first: byte 0x1b becomes \x1b.
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

void log_line(std::string_view text) { append(false, text); }
void log_error(std::string_view text) { append(true, text); }
std::vector<LogLine> log_take() { return std::exchange(buffer(), {}); }
const std::vector<LogLine>& log_peek() { return buffer(); }
void log_set_echo(bool on) { echo() = on; }

}  // namespace rf
