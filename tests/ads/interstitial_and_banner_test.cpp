// Interstitials on demand with their wait pop-up, the fallback to the video network, the
// loading-ad and campaign rules, and banners.
#include "ads_fixture.h"

namespace rf::test {
namespace {

using ads::AdPosition;
using ads::FullScreenKind;

// These tests send numbered requests to the dispatcher in the menu scene, run frames, and then
// read what the presenter, the network counters and the log recorded. Request 1 loads an
// interstitial that shows itself behind a pop-up, 2 puts up a banner, 3 removes it, and 5 runs the
// campaign. The flag isSimpleCall_ links a request to its load: an ad that finishes loading with
// the flag set goes on to be shown, otherwise it is kept. Where a loop runs several cases in one
// menu, recorded state has to be cleared or compared with an earlier count.
TEST_F(AdsTest, AnOnDemandInterstitialWaitsShowsAndHidesOnRealTimeAtAnyTimeScale) {
    for (float scale : {1.5f, 0.0f}) {
        SCOPED_TRACE(scale);
        // The menu opens only in the first pass, and the second scale reuses the same dispatcher,
        // so the presenter's records are cleared by hand below.
        if (!AdsCallingScript::instanceRef) open_menu();
        AdsCallingScript& d = dispatcher();
        GameObject& popup = *d.popUp_;
        // At scale 0 game time stands still, so a wait counted in game time would never end; at
        // 1.5 it would end after 60 frames instead of 90.
        engine.set_time_scale(scale);
        presenter->kinds.clear();
        presenter->current.reset();

        send(1);
        EXPECT_TRUE(d.isSimpleCall_);
        int frame = 0;
        // The pop-up appears only once the load has ended. Counting starts after this loop, so the
        // length of the load does not enter the measured 1.5 s.
        for (; !popup.active_self() && frame < 200; ++frame) frames(1);
        ASSERT_TRUE(popup.active_self());
        EXPECT_TRUE(d.isFirstTimer);
        int shown_after = 0, hidden_after = 0;
        for (int i = 1; i <= 200 && !hidden_after; ++i) {
            frames(1);
            if (!shown_after && !presenter->kinds.empty()) shown_after = i;
            // Zero means "not yet" for both counters. The hiding time is counted from the frame
            // that showed the ad, not from the pop-up's start.
            if (shown_after && !popup.active_self()) hidden_after = i - shown_after;
        }
        // About 1.5 s, then about 0.5 s, counted in 1/60 s frames.
        EXPECT_NEAR(shown_after, 90, 2);
        EXPECT_NEAR(hidden_after, 30, 2);
        ASSERT_EQ(presenter->kinds, std::vector<FullScreenKind>{FullScreenKind::Interstitial});
        EXPECT_FALSE(d.isSimpleCall_);
        EXPECT_FALSE(d.isFirstTimer);
        EXPECT_FALSE(d.isSectimer);
    }
}

TEST_F(AdsTest, AFailedOnDemandInterstitialFallsBackToTheVideoNetwork) {
    struct Case {
        const char* name;
        bool default_ready;
        int video_shows;
    };
    // With this fill the interstitial's load fails, so the default placement's readiness alone
    // decides whether anything is shown.
    networks.network->options.fill = ads::AdFill::Error;
    AdsCallingScript& d = open_menu();
    for (const Case c : {Case{"default placement ready", true, 1}, Case{"nothing ready", false, 0}}) {
        SCOPED_TRACE(c.name);
        // shows() is a running total: the second case expects no new show although the first has
        // already counted one.
        const int before = networks.video->shows();
        networks.video->set_ready(ads::SimulatedVideoAds::kDefaultPlacement, c.default_ready);
        log_take();
        send(1);
        let_loads_end();
        EXPECT_TRUE(contains(log_texts(), "HandleInterstitialFailedToLoad event received with message: "
                                          "The ad server could not be reached"));
        EXPECT_EQ(networks.video->shows() - before, c.video_shows);
        EXPECT_FALSE(d.isSimpleCall_);
        EXPECT_FALSE(d.popUp_->active_self());
        presenter->current.reset();
    }
}

TEST_F(AdsTest, AnInterstitialLoadedWithNothingPendingWaitsForTheLoadingAd) {
    AdsCallingScript& d = open_menu();
    d.isSimpleCall_ = true;
    send(1);
    // With the flag cleared during the load, the finished ad finds no request waiting and stays
    // loaded without raising the pop-up.
    d.isSimpleCall_ = false;   // the player moved on before it loaded
    let_loads_end();
    EXPECT_TRUE(d.interstitial->is_loaded());
    EXPECT_FALSE(d.popUp_->active_self());
    engine.send_message(d.object(), "ShowLoadingAd");   // rule 1: pop-up, then the interstitial
    EXPECT_TRUE(d.popUp_->active_self());
    // The 1.5 s wait and the 0.5 s before the pop-up hides add up to 2 s, which leaves 0.2 s to
    // spare.
    seconds(2.2);
    EXPECT_EQ(presenter->kinds, std::vector<FullScreenKind>{FullScreenKind::Interstitial});
}

TEST_F(AdsTest, TheLoadingAdTakesTheVideoNetworkThenANewInterstitial) {
    AdsCallingScript& d = open_menu();
    networks.video->set_ready(ads::SimulatedVideoAds::kDefaultPlacement, true);
    engine.send_message(d.object(), "ShowLoadingAd");
    EXPECT_EQ(networks.video->shows(), 1);
    EXPECT_EQ(networks.mobile->record().interstitial_loads, 0);
    engine.send_message(d.object(), "ShowLoadingAd");   // the default placement is playing now
    EXPECT_TRUE(d.isSimpleCall_);
    EXPECT_EQ(networks.mobile->record().interstitial_loads, 1);
}

TEST_F(AdsTest, TheCampaignWithTheDefaultPlacementReadyShowsItAndPaysNothing) {
    AdsCallingScript& d = open_menu();
    networks.video->set_ready(ads::SimulatedVideoAds::kDefaultPlacement, true);
    send(5);
    EXPECT_EQ(networks.video->shows(), 1);
    EXPECT_FALSE(d.isSimpleCall_);
    // Even a video watched to its end pays nothing here. The two seconds that follow outlast the
    // 1.5 s reward delay, so a late payment would be noticed too.
    presenter->finish(true);
    seconds(2);
    EXPECT_EQ(store().get_int("mm"), 0);
    EXPECT_TRUE(coins_sent.empty());
}

TEST_F(AdsTest, TheCampaignWithoutTheDefaultPlacementAsksForAnInterstitial) {
    AdsCallingScript& d = open_menu();
    send(5);
    EXPECT_TRUE(d.isSimpleCall_);
    EXPECT_EQ(networks.mobile->record().interstitial_loads, 1);
}

TEST_F(AdsTest, ANewOnDemandRequestReplacesTheOneLoading) {
    AdsCallingScript& d = open_menu();
    send(1);
    // This copy keeps the replaced ad reachable, so its state can still be checked after the
    // dispatcher has moved on to the new one.
    auto first = d.interstitial;
    seconds(0.5);
    send(1);
    EXPECT_NE(d.interstitial, first);
    EXPECT_FALSE(first->is_loaded());
    let_loads_end();
    EXPECT_FALSE(first->is_loaded()) << "a destroyed interstitial never loads";
    EXPECT_TRUE(d.interstitial->is_loaded());
}

TEST_F(AdsTest, ShowingAnInterstitialThatIsNotLoadedDoesNothing) {
    AdsCallingScript& d = open_menu();
    // The first call comes before any request, the second while a load is running; neither may
    // reach the presenter.
    d.ShowIntertitila_Vexa();
    send(1);
    d.ShowIntertitila_Vexa();   // still loading
    EXPECT_TRUE(presenter->kinds.empty());
}

TEST_F(AdsTest, BannerPositionChangesAtTheNextBanner) {
    AdsCallingScript& d = open_menu();
    d.Banner_onDown = true;
    send(2);
    let_loads_end();
    ASSERT_EQ(presenter->banners.size(), 1u);
    EXPECT_EQ(presenter->banners[0].position, AdPosition::Bottom);
    // This changes only the setting, which is read when the next banner is made, so the banner
    // already up keeps its edge until request 2 replaces it.
    d.ChangeBannerPosi();
    frames(2);
    ASSERT_EQ(presenter->banners.size(), 1u);
    EXPECT_EQ(presenter->banners[0].position, AdPosition::Bottom) << "the banner on the screen stays";
    send(2);
    let_loads_end();
    ASSERT_EQ(presenter->banners.size(), 1u) << "the new banner replaces the old one";
    EXPECT_EQ(presenter->banners[0].position, AdPosition::Top);
    EXPECT_EQ(presenter->banners[0].y, 0);
    send(3);
    EXPECT_TRUE(presenter->banners.empty());
    EXPECT_FALSE(d.bannerView);
    send(3);   // no banner: nothing to do
}

TEST_F(AdsTest, BannerSizeFollowsTheSmartSetting) {
    struct Case {
        bool isSmartBanner;
        bool smart;
        float width, height;   // on the 1280 x 720 canvas
    };
    AdsCallingScript& d = open_menu();
    // A true isSmartBanner selects the fixed 320 x 50 size and false the smart one. The fixed
    // banner takes twice its size on the canvas, 640 x 100.
    for (const Case c : {Case{true, false, 640, 100}, Case{false, true, 1280, 64}}) {
        SCOPED_TRACE(c.isSmartBanner);
        d.isSmartBanner = c.isSmartBanner;
        d.ShowBanner();
        EXPECT_EQ(d.bannerView->size().smart, c.smart);
        if (!c.smart) {
            EXPECT_EQ(d.bannerView->size().width, 320);
            EXPECT_EQ(d.bannerView->size().height, 50);
        }
        let_loads_end();
        ASSERT_EQ(presenter->banners.size(), 1u);
        EXPECT_EQ(presenter->banners[0].width, c.width);
        EXPECT_EQ(presenter->banners[0].height, c.height);
        EXPECT_TRUE(contains(log_texts(), "HandleAdLoaded event received"));
    }
}

TEST_F(AdsTest, AFailedBannerIsOnlyLogged) {
    networks.network->options.fill = ads::AdFill::NoFill;
    AdsCallingScript& d = open_menu();
    d.ShowBanner();
    let_loads_end();
    EXPECT_TRUE(contains(log_texts(), "HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_TRUE(presenter->banners.empty());
}

TEST_F(AdsTest, NoAdIsShownThatThePlayerDidNotAskFor) {
    open_menu();
    // Half a minute is far longer than the loads take, so an ad that showed itself on loading
    // would be caught.
    seconds(30);
    EXPECT_TRUE(presenter->kinds.empty());
    EXPECT_TRUE(presenter->banners.empty());
}

}  // namespace
}  // namespace rf::test
