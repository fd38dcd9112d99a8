#pragma once
// Lays out a UI text in its rectangle: colour runs broken into lines at spaces and newlines
// to fit the width, and shrunk (down to half size) when the lines would overflow the height.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/color.h"

namespace rf {

struct PlacedRun {
    std::string text;
    Color color;
    float x = 0;   // from the line's left end
};

struct TextLine {
    std::vector<PlacedRun> runs;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float size = 0;          // the font size used, after any shrinking
    float line_height = 0;
    float height() const { return line_height * float(lines.size()); }
};

/// Width of `text` drawn at font size `size`.
using MeasureText = std::function<float(std::string_view text, float size)>;

/// Lays out `runs` at `size` (line height = size x `line_spacing`) within max_width x max_height.
TextLayout layout_text(const std::vector<TextRun>& runs, float size, float max_width, float max_height,
                       const MeasureText& measure, float line_spacing = 1.2f);

}  // namespace rf
