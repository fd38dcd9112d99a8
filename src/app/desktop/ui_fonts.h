#pragma once
// The UI's TrueType font, rasterised at a few sizes so that big titles and small labels both
// stay sharp; each text is drawn from the smallest size at least as large as it needs.
#include <string_view>
#include <vector>

struct ImFont;

namespace rf {

class UiFonts {
public:
    /// Loads the font into the current ImGui context's atlas (before its first frame).
    UiFonts();
    /// The font to draw `pixels`-high text with.
    ImFont* for_size(float pixels) const;
    float width(std::string_view text, float pixels) const;

private:
    std::vector<ImFont*> fonts_;   // ascending size
};

}  // namespace rf
