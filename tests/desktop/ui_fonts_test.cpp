// The UI font's atlas: Latin from the start, a script's block taken in the first time a text
// needs it, and a replacement glyph (never "?") for what the font cannot draw.
#include <gtest/gtest.h>

#include <imgui.h>

#include "app/gl/ui_fonts.h"
#include "platform/base/log.h"

namespace rf {
namespace {

class UiFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_set_echo(false);
        context_ = ImGui::CreateContext();
        ImGui::SetCurrentContext(context_);
    }
    void TearDown() override { ImGui::DestroyContext(context_); }
    /// The glyph `c` is drawn with at `pixels`, after the atlas is built.
    static ImWchar drawn_as(const UiFonts& fonts, ImWchar c, float pixels = 28) {
        ImGui::GetIO().Fonts->Build();
        return ImWchar(fonts.for_size(pixels)->FindGlyph(c)->Codepoint);
    }
    ImGuiContext* context_ = nullptr;
};

TEST_F(UiFontsTest, AScriptsGlyphsJoinTheAtlasTheFirstTimeATextNeedsThem) {
    UiFonts fonts;
    EXPECT_FALSE(fonts.need("Ann O'Neil, Zoë · 10 €")) << "Latin, Latin-1 and the game's symbols are there from the start";
    EXPECT_FALSE(fonts.rebuild_if_needed());
    EXPECT_EQ(drawn_as(fonts, 0x0410), 0xFFFD) << "Cyrillic is not in the first atlas";

    struct Case {
        const char* text;
        ImWchar sample;
    } cases[] = {
        {"\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0", 0x0410},   // Анна
        {"\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1", 0x03A3},   // Σοφία
        {"\xC5\x81\xC3\xB3\x64\xC5\xBA", 0x0141},       // Łódź
        {"Nguy\xE1\xBB\x85n", 0x1EC5},                  // Nguyễn
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(fonts.need(c.text)) << c.text;
        EXPECT_FALSE(fonts.need(c.text)) << c.text << ": asked for once";
    }
    EXPECT_TRUE(fonts.rebuild_if_needed());
    EXPECT_FALSE(fonts.rebuild_if_needed()) << "nothing new: no second rebuild";
    for (const auto& c : cases) EXPECT_EQ(drawn_as(fonts, c.sample), c.sample) << c.text;
    for (float pixels : {18.f, 40.f, 90.f}) EXPECT_EQ(drawn_as(fonts, 0x0410, pixels), 0x0410) << pixels;
}

TEST_F(UiFontsTest, WhatTheFontCannotDrawShowsTheReplacementGlyph) {
    UiFonts fonts;
    EXPECT_FALSE(fonts.need("\xE4\xB8\xAD\xF0\x9F\x8F\x93")) << "no block holds CJK or emoji";
    EXPECT_EQ(drawn_as(fonts, 0x4E2D), 0xFFFD);
    EXPECT_NE(drawn_as(fonts, 0x4E2D), ImWchar('?'));
    EXPECT_FALSE(fonts.need("\xE2\x82"));   // a cut-off sequence is skipped, not read past the end
}

}  // namespace
}  // namespace rf
