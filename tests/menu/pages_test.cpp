// The menu's ways out of the game: the two store pages through the app services (logged, and
// handed to the shell's opener), rating later, and the reachability the search reads.
#include "menu_fixture.h"
#include "rally_settings.h"

namespace rf::test {
namespace {

TEST_F(MenuScene, MoreGamesAndRatingOpenTheirAddressesThroughTheShell) {
    std::vector<std::string> handed;
    engine.app().url_opener = [&handed](const std::string& url) { handed.push_back(url); };
    open_as("Ann", 10);
    click("MenuObj/MoreFunBtn");
    click("MenuObj/RateBtn");
    ASSERT_TRUE(shown("RatePanel"));
    click("RatePanel/RateUsBtn");
    EXPECT_FALSE(shown("RatePanel"));
    const std::vector<std::string> expected = {settings::kDeveloperPageUrl, settings::kStorePageUrl};
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(engine.app().opened_urls, expected);
    int logged = 0;
    for (auto& line : log_peek()) logged += line.text.rfind("open url: ", 0) == 0;
    EXPECT_EQ(logged, 2);
    EXPECT_EQ(Preferences::Instance().isRate(), 0);   // rating does not touch the profile
}

TEST_F(MenuScene, RateLaterClearsTheRatingFlag) {
    store().set_int("israte", 1);
    open_as("Ann", 10);
    click("MenuObj/RateBtn");
    click("RatePanel/RateLater");
    EXPECT_EQ(Preferences::Instance().isRate(), 0);
    EXPECT_EQ(store().get_int("israte", -1), 0);
    EXPECT_FALSE(shown("RatePanel"));
}

TEST(Reachability, AProbeIsAskedEachTimeElseTheRunsSetting) {
    AppServices app;
    app.reachability = Reachability::NotReachable;
    EXPECT_EQ(app.internet_reachability(), Reachability::NotReachable);
    int asked = 0;
    app.reachability_probe = [&asked] {
        ++asked;
        return Reachability::ViaLocalArea;
    };
    EXPECT_EQ(app.internet_reachability(), Reachability::ViaLocalArea);
    EXPECT_EQ(app.internet_reachability(), Reachability::ViaLocalArea);
    EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace rf::test
