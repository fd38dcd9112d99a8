// The player's name: stored exactly as typed, "Player" for an empty entry, shown literally (and
// as "Player" when nothing in it is visible), cut at the scene's limit with the counter saying
// so, and a damaged stored name shown with replacement characters.
#include "menu_fixture.h"
#include "menu/shown_text.h"

namespace rf::test {
namespace {

struct NameCase {
    const char* typed;
    const char* stored;
    const char* shown;   // on the badges
};
class NameEntry : public MenuScene, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameEntry, TheNameIsStoredAsTypedAndShownLiterally) {
    MainMenu& m = open();
    m.PlayerNameInptuField->set_text(GetParam().typed);
    click("FirstInputPanel/OK");
    EXPECT_EQ(store().get_string("PlayerName"), GetParam().stored);
    EXPECT_FALSE(shown("FirstInputPanel"));
    EXPECT_TRUE(shown("MenuObj"));
    auto* badge = at("PlayerName/NameText").get<Text>();
    EXPECT_EQ(badge->text, GetParam().shown);
    EXPECT_FALSE(badge->rich);
    click("MenuObj/Play");
    EXPECT_EQ(m.SelectionPlayerName->text, GetParam().shown);
    EXPECT_FALSE(m.SelectionPlayerName->rich);
}
INSTANTIATE_TEST_SUITE_P(Names, NameEntry,
                         ::testing::Values(NameCase{"", "Player", "Player"}, NameCase{"   ", "   ", "Player"},
                                           NameCase{"\t\xC2\xA0\xE2\x80\x8B\xE3\x80\x80", "\t\xC2\xA0\xE2\x80\x8B\xE3\x80\x80", "Player"},
                                           NameCase{" Ann ", " Ann ", " Ann "}, NameCase{" .", " .", " ."},
                                           NameCase{"\xD0\x90\xD0\xBD\xD1\x8F", "\xD0\x90\xD0\xBD\xD1\x8F", "\xD0\x90\xD0\xBD\xD1\x8F"},
                                           NameCase{"<color=red>x", "<color=red>x", "<color=red>x"},
                                           NameCase{"<b>Bo</b>", "<b>Bo</b>", "<b>Bo</b>"}));

TEST_F(MenuScene, AStoredNameWithTagsShowsItsCharacters) {
    // A whole tag is longer than a name may be: the stored name is cut to the entry's sixteen
    // characters when the profile loads, and what is left is shown as it stands.
    open_as("<color=#ff0000ff>x</color>", 10);
    auto* badge = at("PlayerName/NameText").get<Text>();
    EXPECT_EQ(badge->text, "<color=#ff0000ff");
    EXPECT_FALSE(badge->rich);
}

TEST_F(MenuScene, TheEntryTakesSixteenCharactersAndNeverSplitsOne) {
    MainMenu& m = open();
    EXPECT_EQ(m.PlayerNameInptuField->character_limit, 16);
    // Each of these characters takes two bytes, and more than sixteen are entered. The limit
    // counts characters, so 16 * 2 = 32 bytes are stored; a limit counted in bytes would have kept
    // only eight.
    m.PlayerNameInptuField->set_text("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
                                     "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
    m.EditPlayerName();
    EXPECT_EQ(store().get_string("PlayerName").size(), 32u);
}

TEST_F(MenuScene, ADamagedStoredNameShowsReplacementCharacters) {
    // The byte ff cannot occur in UTF-8, and c3 needs a continuation byte, which "(" is not. Each
    // of the two gives one replacement character, and "(" survives.
    open_as("Bo\xff\xc3(", 10);
    EXPECT_EQ(text("PlayerName/NameText"), "Bo\xEF\xBF\xBD\xEF\xBF\xBD(");
    EXPECT_EQ(store().get_string("PlayerName"), "Bo\xff\xc3(");   // the stored bytes stay
}

TEST_F(MenuScene, ChangeProfileReopensTheEntryWithWhatItHeld) {
    MainMenu& m = open_as("Ann", 10);
    m.PlayerNameInptuField->set_text("draft");
    click("PlayerName/ChangeName");
    EXPECT_TRUE(shown("FirstInputPanel"));
    EXPECT_FALSE(shown("MenuObj"));
    EXPECT_FALSE(at("PlayerName").active_self());
    // The field keeps its own text and is not refilled with the stored "Ann", so OK then saves the
    // draft.
    EXPECT_EQ(m.PlayerNameInptuField->text(), "draft");
    click("FirstInputPanel/OK");
    EXPECT_EQ(text("PlayerName/NameText"), "draft");
}

// Each invalid byte becomes one replacement character, so the two overlong bytes give two and the
// three bytes of a surrogate give three. The last case starts with f5, which would lie beyond the
// end of Unicode, and gives four.
TEST(ValidUtf8, RepairsOnlyWhatIsInvalid) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"\xf0\x9f\x8f\x93", "\xf0\x9f\x8f\x93"},            // a four-byte character
        {"\xc0\xaf", "\xEF\xBF\xBD\xEF\xBF\xBD"},            // overlong
        {"\xed\xa0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},   // a surrogate
        {"\xe2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},            // cut short at the end
        {"\xf5\x80\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) EXPECT_EQ(valid_utf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace rf::test
