// The player's whole road through the driver: the menu, the level selection, a match won by
// the bot, and back to the menu with the stake paid twice.
#include <gtest/gtest.h>

#include "match/script_run.h"

namespace rf::test {
namespace {

std::vector<Dump> run_script_file(const std::string& name, bool offline = false) {
    RunOptions options;
    options.seed = 3;
    options.offline = offline;
    options.date_service = "http://127.0.0.1:9/";   // no daily reward on this road
    return run_test_script(name, options);
}

TEST(MenuRoad, FromTheNameEntryThroughTheShopAndAWonLevelBackToTheMenu) {
    auto d = run_script_file("menu_to_match_and_back.script");
    ASSERT_EQ(d.size(), 6u);
    EXPECT_EQ(d[0].scene(), 0);
    EXPECT_TRUE(d[0].active("FirstInputPanel"));
    EXPECT_EQ(d[0].store_int("coins"), 60);
    EXPECT_EQ(d[0].store_int("firstcoin"), 1);

    // 60 + 2200 - 2000 (racket 4) - 200 (table 1) = 60, and the search counts out 50.
    EXPECT_TRUE(d[1].active("SelectOppObj"));
    EXPECT_EQ(d[1].store_int("isBuyRacket5"), 1);
    EXPECT_EQ(d[1].store_int("isBuyTable2"), 1);
    EXPECT_EQ(d[1].store_int("isSelectRacket"), 4);
    EXPECT_EQ(d[1].store_int("isSelectTable"), 1);
    EXPECT_EQ(d[1].text("SelectOppObj/OppCoinsText"), "50");
    EXPECT_EQ(d[1].text("SelectOppObj/InternetCheck"), "Searching Player!");

    EXPECT_EQ(d[2].scene(), 1);
    EXPECT_EQ(d[2].store_int("coins"), 10);

    EXPECT_EQ(d[3].scene(), 2);
    EXPECT_TRUE(d[3].active("RacketLogo/RacketLogo4"));
    EXPECT_TRUE(d[3].active("TableLogo/TableLogo1"));
    EXPECT_EQ(d[3].text("Coins"), "10");

    EXPECT_TRUE(d[4].active("LevelComplete")) << "the bot did not win level 1";
    EXPECT_EQ(d[4].store_int("coins"), 110);

    EXPECT_EQ(d[5].scene(), 0);
    EXPECT_TRUE(d[5].active("MenuObj"));
    EXPECT_EQ(d[5].text("Coins"), "110");
    EXPECT_EQ(d[5].text("WinningText"), "1");
    EXPECT_EQ(d[5].text("SlectTeamObj/WinningText"), "1");
    EXPECT_EQ(d[5].text("PlayerName/NameText"), "Ann");
}

}  // namespace
}  // namespace rf::test
