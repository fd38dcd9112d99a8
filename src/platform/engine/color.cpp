/*
 * Converts colours to and from hex text and cuts tagged UI text into runs of one colour.
 * parse_color_tags walks the text from left to right with a stack of open colours, whose top
 * paints the next piece, and lets parse_hex_color decide whether a tag's value is valid.
 * strip_color_tags joins the runs of that same walk, so both agree on what counts as a tag.
 */
#include "platform/engine/color.h"

#include <cstdio>

namespace rf {
namespace {
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
int to_byte(float v) {
    // Written as a negated test so that NaN also gives 0 and never reaches the cast.
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, printed as 80.
    return int(v * 255.f + 0.5f);
}
}  // namespace

std::string to_hex(Color c) {
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a));
    return buf;
}

bool parse_hex_color(std::string_view hex, Color& out) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return false;
    // Alpha stays 1 when only six digits are given.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        int hi = hex_digit(hex[1 + i * 2]), lo = hex_digit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = float(hi * 16 + lo) / 255.f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<TextRun> parse_color_tags(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    auto emit = [&](std::string_view piece, Color c) {
        if (piece.empty()) return;
        if (!runs.empty() && runs.back().color == c) runs.back().text += piece;
        else runs.push_back({std::string(piece), c});
    };
    std::vector<Color> stack{base};
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 7, "<color=") == 0) {
            auto close = text.find('>', i);
            Color c;
            // An opening tag counts only if a closing tag follows somewhere later; otherwise it
            // falls through to the literal text below.
            if (close != std::string_view::npos && parse_hex_color(text.substr(i + 7, close - i - 7), c) &&
                text.find("</color>", close) != std::string_view::npos) {
                stack.push_back(c);
                i = close + 1;
                continue;
            }
        } else if (text.compare(i, 8, "</color>") == 0 && stack.size() > 1) {
            stack.pop_back();
            i += 8;
            continue;
        }
        // Searching from i + 1 steps past a '<' that began no accepted tag, so the loop always
        // advances. For "a<b", emit joins "a" and "<b" into one run.
        auto next = text.find('<', i + 1);
        if (next == std::string_view::npos) next = text.size();
        emit(text.substr(i, next - i), stack.back());
        i = next;
    }
    return runs;
}

std::string strip_color_tags(std::string_view text) {
    std::string out;
    for (auto& run : parse_color_tags(text, Color::white())) out += run.text;
    return out;
}

}  // namespace rf
