#pragma once
// The UI's TrueType font, rasterised at a few sizes so that big titles and small labels both
// stay sharp; each text is drawn from the smallest size at least as large as it needs. A
// fixed-width face serves the texts that ask for it (small sizes only: it is for diagnostics).
//
// The atlas holds Latin (with Latin-1) and the game's own symbols from the start, and takes in
// a script's block (Latin Extended, Greek, Cyrillic, more symbols) the first time a text needs
// it, so a player's name in any of them is drawn, while the atlas stays small for the many who
// never need them. A character outside every block draws as the replacement glyph, never "?".
#include <set>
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

    /// Notes the blocks `text` needs; true when one is not in the atlas yet.
    bool need(std::string_view text);
    /// Builds the atlas again with every block needed so far; true when it changed, and the
    /// font texture must then be uploaded again (before the next frame's drawing).
    bool rebuild_if_needed();
    /// Blocks in the atlas now (an index into the block table), for tests.
    const std::set<int>& blocks() const { return built_; }

private:
    void load();

    std::vector<ImFont*> fonts_;   // ascending size
    ImFont* mono_ = nullptr;       // null: the usual face stands in
    std::set<int> built_, wanted_;
    std::vector<unsigned short> ranges_;   // the atlas's glyph ranges; it reads them while it builds
};

}  // namespace rf
