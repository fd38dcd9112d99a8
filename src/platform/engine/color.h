#pragma once
// RGBA colours and the <color=#rrggbbaa>...</color> tags of UI texts.
#include <string>
#include <string_view>
#include <vector>

namespace rf {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
};

/// "#rrggbbaa" (lower case hex).
std::string to_hex(Color c);
/// Parses "#rrggbb" or "#rrggbbaa"; false when malformed.
bool parse_hex_color(std::string_view hex, Color& out);

/// A piece of text in one colour.
struct TextRun {
    std::string text;
    Color color;
};

/// Splits text with colour tags into runs; `base` colours untagged text. Malformed or
/// unclosed tags are kept as literal text so nothing the player should see is lost.
std::vector<TextRun> parse_color_tags(std::string_view text, Color base);
/// The text with its colour tags removed.
std::string strip_color_tags(std::string_view text);

}  // namespace rf
