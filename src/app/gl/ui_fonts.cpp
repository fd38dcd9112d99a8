/*
 * Keeps ImGui's font atlas down to the character blocks that texts have needed so far. need()
 * scans a text and adds its blocks to wanted_; rebuild_if_needed() later compares that with built_
 * and, if they differ, loads the fonts again with the larger set. Until then new characters can't
 * be drawn. for_size() and width() read the fonts of the latest load. An ImGui context must exist
 * before construction.
 */
#include "app/gl/ui_fonts.h"

#include <cfloat>
#include <filesystem>

#include <imgui.h>

#include "platform/base/log.h"

namespace rf {
namespace {

// Both ends of the range are included.
struct Block {
    const char* name;
    ImWchar first, last;
};
// The blocks a text may bring into the atlas. Block 0 is always there: Latin with Latin-1, the
// typographic punctuation, arrows and currency signs the game's texts use, and the replacement
// character, which then stands for anything the font cannot draw.
constexpr Block kBlocks[] = {
    {"Latin", 0x0020, 0x00FF},
    {"Latin Extended", 0x0100, 0x024F},
    {"Latin Extended Additional", 0x1E00, 0x1EFF},
    {"IPA and spacing modifiers", 0x0250, 0x02FF},
    {"Greek", 0x0370, 0x03FF},
    {"Greek Extended", 0x1F00, 0x1FFF},
    {"Cyrillic", 0x0400, 0x052F},
    {"Letterlike and number forms", 0x2100, 0x218F},
    {"Arrows and mathematical operators", 0x2190, 0x22FF},
    {"Shapes and symbols", 0x2500, 0x27BF},
};
// These lie outside kBlocks, so block_of() gives -1 for them and they never cause a rebuild.
constexpr ImWchar kAlwaysThere[][2] = {{0x2000, 0x206F}, {0x20A0, 0x20BF}, {0xFFFD, 0xFFFD}};
constexpr int kBlockCount = int(sizeof kBlocks / sizeof kBlocks[0]);

int block_of(char32_t c) {
    for (int i = 0; i < kBlockCount; ++i)
        if (c >= kBlocks[i].first && c <= kBlocks[i].last) return i;
    return -1;
}

static_assert(sizeof(ImWchar) == sizeof(unsigned short), "the glyph ranges are kept as 16-bit characters");

// In ascending order, because for_size() takes the first font that is large enough.
constexpr float kSizes[] = {18, 36, 72};
constexpr float kMonoSize = 18;
}  // namespace

UiFonts::UiFonts() {
    built_ = wanted_ = {0};
    load();
}

void UiFonts::load() {
    ImGuiIO& io = ImGui::GetIO();
    fonts_.clear();
    mono_ = nullptr;
    // ImGui keeps the pointer to the ranges and reads them when the atlas is built, so they live
    // in a member. They are first and last pairs closed by a zero.
    ranges_.clear();
    for (int b : built_) ranges_.insert(ranges_.end(), {kBlocks[b].first, kBlocks[b].last});
    for (const auto& r : kAlwaysThere) ranges_.insert(ranges_.end(), {r[0], r[1]});
    ranges_.push_back(0);

    const char* path = RALLY_FONT_PATH;
    if (!std::filesystem::exists(path)) {
        log_error(std::string("UI font ") + path + " is missing; texts use the small built-in font");
        fonts_.push_back(io.Fonts->AddFontDefault());
        return;
    }
    for (float size : kSizes) {
        ImFontConfig config;
        config.OversampleH = size < 30 ? 2 : 1;
        config.OversampleV = 1;
        config.PixelSnapH = true;
        if (ImFont* font = io.Fonts->AddFontFromFileTTF(path, size, &config, ranges_.data())) fonts_.push_back(font);
    }
    // Each path through load() leaves at least one font, which for_size() needs for its
    // fonts_.back().
    if (fonts_.empty()) fonts_.push_back(io.Fonts->AddFontDefault());
    if (std::filesystem::exists(RALLY_MONO_FONT_PATH)) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.PixelSnapH = true;
        mono_ = io.Fonts->AddFontFromFileTTF(RALLY_MONO_FONT_PATH, kMonoSize, &config, ranges_.data());
    }
}

// True only when the text brings in a block not asked for before; the atlas itself is left alone.
bool UiFonts::need(std::string_view text) {
    bool missing = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto c0 = static_cast<unsigned char>(text[i]);
        if (c0 < 0x80) {
            ++i;
            continue;
        }
        // Texts are valid UTF-8 by the time they are shown; a stray byte is skipped.
        const std::size_t n = c0 >= 0xF0 ? 4 : c0 >= 0xE0 ? 3 : c0 >= 0xC0 ? 2 : 1;
        // The mask keeps the lead byte's payload and each further byte adds six bits: D0 96 gives
        // 0x10, then 0x416, which is in the Cyrillic block. A stray byte becomes 0, which is in no
        // block.
        char32_t c = n == 1 ? 0 : char32_t(c0 & (0x7F >> n));
        for (std::size_t k = 1; k < n && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
        i += n;
        const int block = block_of(c);
        if (block >= 0 && !wanted_.count(block)) {
            wanted_.insert(block);
            missing = true;
        }
    }
    return missing;
}

bool UiFonts::rebuild_if_needed() {
    if (wanted_ == built_) return false;
    built_ = wanted_;
    ImGuiIO& io = ImGui::GetIO();
    // Clear() destroys the fonts, so pointers got from for_size() earlier must not be used after a
    // rebuild.
    io.Fonts->Clear();
    load();
    io.Fonts->Build();
    std::string names;
    for (int b : built_) names += std::string(names.empty() ? "" : ", ") + kBlocks[b].name;
    int w = 0, h = 0;
    unsigned char* pixels = nullptr;
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    log_line("UI font atlas now holds " + names + " (" + std::to_string(w) + " x " + std::to_string(h) + ")");
    return true;
}

// The 5% tolerance accepts slight enlargement: 37 pixels needs 35.15 and gets the 36 font, while
// 40 needs 38 and gets 72. Anything larger than the last font covers is scaled up from it.
ImFont* UiFonts::for_size(float pixels, bool monospace) const {
    if (monospace && mono_) return mono_;
    for (ImFont* font : fonts_)
        if (font->FontSize >= pixels * 0.95f) return font;
    return fonts_.back();
}

float UiFonts::width(std::string_view text, float pixels, bool monospace) const {
    return for_size(pixels, monospace)->CalcTextSizeA(pixels, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

}  // namespace rf
