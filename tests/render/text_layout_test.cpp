// Texts broken into lines to fit their rectangle, colour runs kept, shrunk when too tall.
#include <gtest/gtest.h>

#include "platform/render/text_layout.h"

namespace rf {
namespace {

// Every character is half the font size wide.
float measure(std::string_view text, float size) { return float(text.size()) * size * 0.5f; }

// Joins the runs without their colours and positions, so a space kept at either end of a line
// would show up in the comparison.
std::string line_text(const TextLine& line) {
    std::string s;
    for (const auto& r : line.runs) s += r.text;
    return s;
}

// At size 10 a character is 5 wide, so 45 holds 9. "one two" takes 7, or 35 units, while "three
// four" would need 10 and has to be split.
TEST(TextLayout, BreaksAtSpacesToFitTheWidth) {
    const auto laid = layout_text({{"one two three four", Color::white()}}, 10, 45, 1000, measure);
    ASSERT_EQ(laid.lines.size(), 3u);   // 9 characters fit a line
    EXPECT_EQ(line_text(laid.lines[0]), "one two");
    EXPECT_EQ(line_text(laid.lines[1]), "three");
    EXPECT_EQ(line_text(laid.lines[2]), "four");
    EXPECT_FLOAT_EQ(laid.lines[0].width, 35);
    EXPECT_FLOAT_EQ(laid.size, 10);
}

// The empty line between the two newlines keeps its place as a line without runs.
TEST(TextLayout, KeepsNewlinesAndEmptyLines) {
    const auto laid = layout_text({{"a\n\nb", Color::white()}}, 10, 1000, 1000, measure);
    ASSERT_EQ(laid.lines.size(), 3u);
    EXPECT_EQ(line_text(laid.lines[0]), "a");
    EXPECT_TRUE(laid.lines[1].runs.empty());
    EXPECT_EQ(line_text(laid.lines[2]), "b");
}

// Each run starts where the one before it ends, with spaces counted: "Score " is 6 x 5 = 30 wide,
// and "11" adds 10 to give 40.
TEST(TextLayout, ColourRunsKeepTheirColoursAndPlaces) {
    const Color red{1, 0, 0, 1};
    const auto laid = layout_text({{"Score ", Color::white()}, {"11", red}, {" won", Color::white()}}, 10, 1000, 1000, measure);
    ASSERT_EQ(laid.lines.size(), 1u);
    const auto& runs = laid.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Score ");
    EXPECT_EQ(runs[1].text, "11");
    EXPECT_EQ(runs[1].color, red);
    EXPECT_FLOAT_EQ(runs[1].x, 30);
    EXPECT_EQ(runs[2].text, " won");
    EXPECT_FLOAT_EQ(runs[2].x, 40);
}

// Only 6 characters fit, so the break falls within the four spaces. None of them may end the first
// line or begin the second.
TEST(TextLayout, SpacesAtALineBreakAreDropped) {
    const auto laid = layout_text({{"aaaa    bbbb", Color::white()}}, 10, 30, 1000, measure);
    ASSERT_EQ(laid.lines.size(), 2u);
    EXPECT_EQ(line_text(laid.lines[0]), "aaaa");
    EXPECT_EQ(line_text(laid.lines[1]), "bbbb");
}

TEST(TextLayout, ShrinksATextThatWouldOverflowItsHeight) {
    // At size 20 three lines of 24 would not fit into 40; smaller sizes bring the words together.
    const auto laid = layout_text({{"aa bb cc dd", Color::white()}}, 20, 60, 40, measure);
    // A fit exists well above half size: at 16, two lines take 2 x 1.2 x 16 = 38.4 of the 40.
    EXPECT_LT(laid.size, 20);
    EXPECT_LE(laid.height(), 40.5f);
}

// Even at size 10 a single line is 12 high against the 5 allowed, so nothing fits. Shrinking stops
// at half of 20 and the text is left to overflow.
TEST(TextLayout, NeverShrinksBelowHalfSize) {
    const auto laid = layout_text({{"a very long text that cannot ever fit", Color::white()}}, 20, 10, 5, measure);
    EXPECT_GE(laid.size, 10 - 0.01f);
}

// A caller can therefore read the first line without checking for an empty text.
TEST(TextLayout, AnEmptyTextHasOneEmptyLine) {
    const auto laid = layout_text({{"", Color::white()}}, 10, 100, 100, measure);
    ASSERT_EQ(laid.lines.size(), 1u);
    EXPECT_TRUE(laid.lines[0].runs.empty());
}

}  // namespace
}  // namespace rf
