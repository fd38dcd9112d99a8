// The menu's ways out of the game: the two store pages through the app services (logged, and
// handed to the shell's opener), rating later, and the reachability the search reads.
#include "menu_fixture.h"
#include "rally_settings.h"

namespace rf::test {
namespace {

// Adds an opening that sets both page addresses before the menu starts up.
class Pages : public MenuScene {
protected:
    /// A returning player's menu with the two store pages set as given.
    void open_with_pages(const std::string& developer, const std::string& store_page) {
        store().set_string("PlayerName", "Ann");
        store().set_int("firstcoin", 1);
        store().set_int("coins", 10);
        // Loads by hand instead of calling open(), which would run the first frame at once. The
        // addresses must be set between the load and that frame, because start-up decides from
        // them which buttons to show.
        engine.load_scene_now(0);
        menu().DeveloperPage = developer;
        menu().StorePage = store_page;
        frames(1);
    }
};

// A host ending in "invalid" hides the button whatever its case, trailing dot, user or port, while
// "invalid" as the first part of a host is fine. Empty text and text without a scheme hide it too,
// and a market: address counts as set.
TEST_F(Pages, APageWhoseAddressIsNotSetHasNoControl) {
    struct Case {
        const char* address;
        bool shown;
    } cases[] = {
        {settings::kDeveloperPageUrl, false},   // the build's default
        {"https://example.invalid/rallyfield/developer", false},
        {"https://shop.EXAMPLE.INVALID./app", false},
        {"https://user@example.invalid:8080/x", false},
        {"", false},
        {"not an address", false},
        {"https://invalid.pages.test/dev", true},
        {"market://details?id=game.test", true},
        {"https://pages.test/store/apps/dev?id=maker", true},
    };
    // Each pass loads the scene again, so a button hidden by one case does not stay hidden for the
    // next.
    for (const auto& c : cases) {
        open_with_pages(c.address, c.address);
        EXPECT_EQ(shown("MenuObj/MoreFunBtn"), c.shown) << c.address;
        EXPECT_EQ(shown("MenuObj/RateBtn"), c.shown) << c.address;
    }
}

TEST_F(Pages, MoreGamesAndRatingOpenTheirAddressesThroughTheShell) {
    std::vector<std::string> handed;
    engine.app().url_opener = [&handed](const std::string& url) { handed.push_back(url); };
    open_with_pages("https://pages.test/store/apps/dev?id=maker", "market://details?id=game.test");
    click("MenuObj/MoreFunBtn");
    click("MenuObj/RateBtn");
    ASSERT_TRUE(shown("RatePanel"));
    click("RatePanel/RateUsBtn");
    EXPECT_FALSE(shown("RatePanel"));
    const std::vector<std::string> expected = {"https://pages.test/store/apps/dev?id=maker", "market://details?id=game.test"};
    // The comparison covers order as well: the developer page was clicked first.
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(engine.app().opened_urls, expected);
    int logged = 0;
    // rfind with position 0 matches only at the start of the line, so this counts lines with that
    // prefix, one for each page.
    for (auto& line : log_peek()) logged += line.text.rfind("open url: ", 0) == 0;
    EXPECT_EQ(logged, 2);
    EXPECT_EQ(Preferences::Instance().isRate(), 0);   // rating does not touch the profile
}

TEST_F(Pages, RateLaterClearsTheRatingFlag) {
    // Starts from 1, so the 0 below must come from the click.
    store().set_int("israte", 1);
    open_with_pages("https://pages.test/dev", "https://pages.test/app");
    click("MenuObj/RateBtn");
    click("RatePanel/RateLater");
    EXPECT_EQ(Preferences::Instance().isRate(), 0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store().get_int("israte", -1), 0);
    EXPECT_FALSE(shown("RatePanel"));
}

// Without a probe the fixed setting is returned. Once set, the probe wins over it, and two calls
// give asked == 2, so no answer is cached.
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
