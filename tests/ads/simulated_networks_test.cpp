// The simulated ad networks on their own: loads end after the set delay of real time with a
// fill, no fill or an error, notifications come from the frame loop only, and the headless
// presenter plays videos to the end or skips them.
#include "ads_fixture.h"
#include "platform/ads/auto_presenter.h"

namespace rf::test {
namespace {

using ads::AdFill;

// The simulated networks are driven here without the game, by stepping the engine in frames of
// 1/60 s. install() sets up both networks with one fill, a load time of 2 s and a presenter that
// plays videos by itself. An ad from rewarded() writes each notification it gets into heard, so
// comparing that list checks the order of events as well as their presence. Waits sit just before
// or after a delay, such as 1.9 s and then 0.2 s around a load.
struct SimulatedNetworks : ::testing::Test {
    Engine engine;
    ads::SimulatedAds sim;
    std::vector<std::string> heard;

    void install(AdFill fill, ads::AutoPresenterOptions play = {}) {
        log_set_echo(false);
        ads::SimulatedAdsOptions options;
        options.fill = fill;
        options.load_seconds = 2;
        sim = ads::install_simulated_ads(engine, options, std::make_shared<ads::AutoPresenter>(play));
        // Only the mobile network is initialised here; a test that needs video placements has to
        // initialise sim.video itself.
        sim.mobile->initialize("app");
    }
    void TearDown() override { ads::uninstall_simulated_ads(); }
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so a product that falls a hair under a whole
        // number, such as 1.9 * 60, does not lose a frame.
        for (int i = 0; i < int(s * 60 + 0.5); ++i) engine.frame(1.0 / 60.0);
    }
    // The handlers capture this fixture, so notifications may be delivered only while it lives.
    // Ads made in the same test share one list.
    std::shared_ptr<ads::RewardedAd> rewarded() {
        auto ad = sim.mobile->create_rewarded("unit");
        ad->on_loaded.subscribe([this] { heard.push_back("loaded"); });
        ad->on_failed_to_load.subscribe([this](const std::string& m) { heard.push_back("failed: " + m); });
        ad->on_opening.subscribe([this] { heard.push_back("opening"); });
        ad->on_failed_to_show.subscribe([this](const std::string& m) { heard.push_back("not shown: " + m); });
        ad->on_reward_earned.subscribe([this](const ads::Reward& r) { heard.push_back("reward " + r.type); });
        ad->on_closed.subscribe([this] { heard.push_back("closed"); });
        return ad;
    }
};

TEST_F(SimulatedNetworks, LoadsEndAfterTheDelayOfRealTimeAsTheFillSays) {
    struct Case {
        AdFill fill;
        const char* heard;
    };
    for (const Case c : {Case{AdFill::Fill, "loaded"}, Case{AdFill::NoFill, "failed: No fill"},
                         Case{AdFill::Error, "failed: The ad server could not be reached"}}) {
        SCOPED_TRACE(c.heard);
        // Each case installs a new pair of networks on the same engine, so heard has to be emptied
        // before the new ad is made.
        install(c.fill);
        engine.set_time_scale(0);   // the game held: ads still load
        heard.clear();
        auto ad = rewarded();
        ad->load(ads::AdRequestBuilder().add_keyword("game").build());
        EXPECT_TRUE(heard.empty()) << "never inside the call";
        seconds(1.9);
        EXPECT_TRUE(heard.empty());
        seconds(0.2);
        EXPECT_EQ(heard, std::vector<std::string>{c.heard});
        EXPECT_EQ(ad->is_loaded(), c.fill == AdFill::Fill);
    }
}

TEST_F(SimulatedNetworks, AnUninitialisedNetworkFailsItsLoads) {
    log_set_echo(false);
    // Without install() the mobile network is never initialised, and the load reports that as its
    // failure instead of a fill.
    sim = ads::install_simulated_ads(engine);
    auto ad = rewarded();
    ad->load({});
    seconds(1.2);
    EXPECT_EQ(heard, std::vector<std::string>{"failed: The ad network is not initialised"});
}

TEST_F(SimulatedNetworks, ARewardedAdPlaysToTheEndOrIsSkipped) {
    struct Case {
        bool watch;
        std::vector<std::string> heard;
    };
    // Skipping removes only the reward from the list. The ad still reports that it closed, so
    // closing alone does not mean the video was watched.
    for (const Case& c : {Case{true, {"loaded", "opening", "reward coins", "closed"}},
                          Case{false, {"loaded", "opening", "closed"}}}) {
        SCOPED_TRACE(c.watch);
        ads::AutoPresenterOptions play;
        play.watch_to_end = c.watch;
        play.video_seconds = 3;
        install(AdFill::Fill, play);
        heard.clear();
        auto ad = rewarded();
        ad->load({});
        seconds(2.1);
        ad->show();
        EXPECT_FALSE(ad->is_loaded()) << "one show per load";
        // The video lasts 3 s, so the extra 0.2 s leave room for its closing notifications.
        seconds(3.2);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(SimulatedNetworks, ShowingARewardedAdThatIsNotLoadedFails) {
    install(AdFill::Fill);
    auto ad = rewarded();
    ad->show();
    EXPECT_TRUE(heard.empty());
    // The failure is delivered by a later frame and not inside show(), the same rule that loads
    // follow.
    seconds(0.1);
    EXPECT_EQ(heard, std::vector<std::string>{"not shown: The rewarded ad is not loaded"});
}

TEST_F(SimulatedNetworks, VideoPlacementsAreReadyOnlyOnceSetUpWithAFillAndAgainAfterAShow) {
    install(AdFill::Fill);
    EXPECT_FALSE(sim.video->is_ready("rewardedVideo"));
    // This is longer than a load takes, which proves that waiting alone does not make a placement
    // ready before initialize().
    seconds(3);
    EXPECT_FALSE(sim.video->is_ready("rewardedVideo")) << "not set up yet";
    sim.video->initialize("game", true, {"rewardedVideo"});
    seconds(2.1);
    EXPECT_TRUE(sim.video->is_ready("rewardedVideo"));
    EXPECT_TRUE(sim.video->is_ready());
    std::vector<ads::ShowResult> results;
    sim.video->show("rewardedVideo", [&](ads::ShowResult r) { results.push_back(r); });
    // A show uses up the fill at once, while the video is still playing; the placement has to load
    // again before the next one.
    EXPECT_FALSE(sim.video->is_ready("rewardedVideo"));
    seconds(5.2);
    EXPECT_EQ(results, std::vector<ads::ShowResult>{ads::ShowResult::Finished});
    seconds(2.1);
    EXPECT_TRUE(sim.video->is_ready("rewardedVideo"));
    // A placement that was never set up still answers its callback, with Failed, so a caller
    // waiting for a result is not left hanging.
    sim.video->show("nothing-here", [&](ads::ShowResult r) { results.push_back(r); });
    seconds(0.1);
    EXPECT_EQ(results.back(), ads::ShowResult::Failed);
}

TEST_F(SimulatedNetworks, AVideoNetworkWithoutFillIsNeverReady) {
    for (AdFill fill : {AdFill::NoFill, AdFill::Error}) {
        install(fill);
        sim.video->initialize("game", true, {"rewardedVideo"});
        seconds(5);
        EXPECT_FALSE(sim.video->is_ready("rewardedVideo"));
        EXPECT_FALSE(sim.video->is_ready());
    }
}

TEST_F(SimulatedNetworks, BannersSitAtTheirEdgeInTheirSize) {
    struct Case {
        ads::AdSize size;
        ads::AdPosition position;
        float x, y, width, height;
    };
    // Sizes double on the 1280 x 720 canvas: 320 x 50 becomes 640 x 100, centred at x = (1280 -
    // 640) / 2 = 320, with its bottom position at y = 720 - 100 = 620. The smart banner spans the
    // width and starts at 720 - 64 = 656. Doubling 728 gives 1456, which is cut to 1280, while the
    // height still becomes 180.
    for (const Case c : {Case{ads::AdSize::standard(), ads::AdPosition::Bottom, 320, 620, 640, 100},
                         Case{ads::AdSize::standard(), ads::AdPosition::Top, 320, 0, 640, 100},
                         Case{ads::AdSize::smart_banner(), ads::AdPosition::Bottom, 0, 656, 1280, 64},
                         Case{{728, 90, false}, ads::AdPosition::Top, 0, 0, 1280, 180}}) {
        const auto b = ads::place_banner(1, c.size, c.position);
        EXPECT_EQ(b.x, c.x);
        EXPECT_EQ(b.y, c.y);
        EXPECT_EQ(b.width, c.width);
        EXPECT_EQ(b.height, c.height);
    }
}

TEST_F(SimulatedNetworks, ADestroyedBannerLeavesTheScreenAndNeverLoads) {
    install(AdFill::Fill);
    // The cast holds because install() always passes an AutoPresenter.
    auto& shown = static_cast<ads::AutoPresenter&>(sim.network->presenter());
    auto banner = sim.mobile->create_banner("unit", ads::AdSize::standard(), ads::AdPosition::Bottom);
    banner->load({});
    seconds(2.1);
    EXPECT_EQ(shown.banners().size(), 1u);
    banner->destroy();
    // No frame runs between destroy() and this check, so the banner must leave the screen within
    // the call.
    EXPECT_TRUE(shown.banners().empty());
    auto second = sim.mobile->create_banner("unit", ads::AdSize::standard(), ads::AdPosition::Top);
    second->load({});
    second->destroy();
    // The second banner was destroyed during its load. By now that load would have ended, so a
    // banner that came back would be seen.
    seconds(2.1);
    EXPECT_TRUE(shown.banners().empty());
}

}  // namespace
}  // namespace rf::test
