#pragma once
// The UI's TrueType font, rasterised at a few sizes so that big titles and small labels both
// stay sharp; each text is drawn from the smallest size at least as large as it needs. A
// fixed-width face serves the texts that ask for it (small sizes only: it is for diagnostics).
#include <string_view>
#include <vector>

struct ImFont;

namespace rf {

class UiFonts {
public:
    /// Loads the font into the current ImGui context's atlas (before its first frame).
    UiFonts();
    /// The font to draw `pixels`-high text with.
    ImFont* for_size(float pixels, bool monospace = false) const;
    float width(std::string_view text, float pixels, bool monospace = false) const;

private:
    std::vector<ImFont*> fonts_;   // ascending size
    ImFont* mono_ = nullptr;       // null: the usual face stands in
};

}  // namespace rf
