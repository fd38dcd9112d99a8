// Rewarded videos: which network shows one, when the bonus is paid, that it is paid once per
// watched video, and what the player is told when a video pays nothing.
#include <climits>

#include "ads_fixture.h"

namespace rf::test {
namespace {

using ads::FullScreenKind;

struct RewardedVideo : AdsTest {
    /// Menu open, its rewarded ad loaded; the video network's placements as asked.
    AdsCallingScript& ready(bool video_placement, bool network_ad = true) {
        // Set before open_menu(), so the script already starts with its rewarded ad switched off.
        if (!network_ad) configure = [](AdsCallingScript& s) { s.useRwrdVideo = false; };
        AdsCallingScript& d = open_menu();
        let_loads_end();
        networks.video->set_ready("rewardedVideo", video_placement);
        // Drops the lines logged while opening and loading, so a test sees only what its own video
        // logs.
        log_take();
        return d;
    }
};

TEST_F(RewardedVideo, TheVideoNetworksPlacementComesFirst) {
    AdsCallingScript& d = ready(true);
    ASSERT_TRUE(d.rewardedAd->is_loaded());
    send(4);
    EXPECT_EQ(networks.video->shows(), 1);
    EXPECT_EQ(networks.video->last_shown(), "rewardedVideo");
    EXPECT_EQ(networks.mobile->record().full_screen_shows, 0);
    EXPECT_TRUE(d.rewardedAd->is_loaded()) << "the network's ad stays for the next time";
}

TEST_F(RewardedVideo, AFinishedPlacementPaysInTheSameStep) {
    ready(true);
    send(4);
    presenter->finish(true);
    // No seconds() follows: a placement's bonus must be there after this one frame, unlike the
    // mobile network's, which waits 1.5 s.
    frames(1);   // the result arrives in this frame
    EXPECT_TRUE(contains(log_texts(), "The ad was successfully shown."));
    EXPECT_EQ(store().get_int("mm"), 1000);
    EXPECT_EQ(coins_sent, std::vector<int>{50});
}

TEST_F(RewardedVideo, ANetworkRewardPaysOneAndAHalfSecondsLaterWhateverItsAmount) {
    struct Case {
        double amount;
        const char* text;
    };
    AdsCallingScript& d = ready(false);
    // Zero, a fraction and a negative amount must all pay the same 1000 and 50; the reported
    // amount only reaches the log.
    for (const Case c : {Case{10, "10"}, Case{0, "0"}, Case{2.5, "2.5"}, Case{-3, "-3"}}) {
        SCOPED_TRACE(c.text);
        networks.network->options.reward = {"gems", c.amount};
        // The first pass uses the ad loaded by ready(); later ones wait for the load that replaced
        // the ad just closed.
        if (!d.rewardedAd->is_loaded()) let_loads_end();
        store().set_int("mm", 0);
        coins_sent.clear();
        log_take();

        send(4);
        ASSERT_EQ(presenter->kinds.back(), FullScreenKind::RewardedVideo);
        presenter->finish(true);
        frames(1);
        EXPECT_TRUE(contains(log_texts(), std::string("HandleRewardedAdRewarded event received for ") + c.text + " gems"));
        // 1.4 s stays short of the 1.5 s delay; the 0.15 s after it makes 1.55 s and passes it.
        seconds(1.4);
        EXPECT_EQ(store().get_int("mm"), 0);
        EXPECT_TRUE(coins_sent.empty());
        seconds(0.15);
        EXPECT_EQ(store().get_int("mm"), 1000);
        EXPECT_EQ(coins_sent, std::vector<int>{50});
    }
}

TEST_F(RewardedVideo, TheRewardDelayCountsGameTime) {
    AdsCallingScript& d = ready(false);
    engine.set_time_scale(1.5f);
    send(4);
    presenter->finish(true);
    frames(1);
    seconds(0.9);   // 1.35 s of game time at 1.5
    EXPECT_EQ(store().get_int("mm"), 0);
    // Adds 0.225 s of game time, 1.575 s in all, while only 1.05 s of real time has gone by. A
    // delay counted in real time would not have paid yet.
    seconds(0.15);
    EXPECT_EQ(store().get_int("mm"), 1000);
    EXPECT_TRUE(d.rewardedAd);
}

TEST_F(RewardedVideo, ARewardReportedTwiceForOneShowPaysOnce) {
    AdsCallingScript& d = ready(false);
    send(4);
    auto shown = d.rewardedAd;
    frames(1);
    shown->on_reward_earned.emit({"coins", 10});
    shown->on_reward_earned.emit({"coins", 10});
    presenter->finish(true);   // and the network's own report on top
    // Longer than the 1.5 s delay, so a second or third payment would have arrived and shown up in
    // the totals.
    seconds(2);
    EXPECT_EQ(store().get_int("mm"), 1000);
    EXPECT_EQ(coins_sent, std::vector<int>{50});
}

TEST_F(RewardedVideo, ALateRepeatOfAnEarlierAdsRewardPaysNothing) {
    // Notices in the order A, B, A: the second report of A comes after B's and pays nothing.
    AdsCallingScript& d = ready(false);
    send(4);
    // Kept because d.rewardedAd is a different ad by the time this one repeats its report.
    auto first = d.rewardedAd;
    presenter->finish(true);
    frames(1);
    let_loads_end();
    ASSERT_NE(d.rewardedAd, first);
    send(4);
    presenter->finish(true);
    frames(1);
    // Remembering only the latest paid ad is not enough: that is B by now, so A would pay again
    // and the counter would reach 3000.
    first->on_reward_earned.emit({"coins", 10});
    seconds(2);
    EXPECT_EQ(store().get_int("mm"), 2000);
    EXPECT_EQ(coins_sent, (std::vector<int>{50, 50}));
}

TEST_F(RewardedVideo, TwoWatchedVideosAdd2000AndSendTheCoinsTwice) {
    AdsCallingScript& d = ready(false);
    for (int i = 0; i < 2; ++i) {
        send(4);
        presenter->finish(true);
        frames(1);
        let_loads_end();   // the closed ad is replaced by a new one
        ASSERT_TRUE(d.rewardedAd->is_loaded());
    }
    // Both bonuses are checked together at the end, so one that replaced the other instead of
    // adding to it would leave 1000.
    seconds(2);
    EXPECT_EQ(store().get_int("mm"), 2000);
    EXPECT_EQ(coins_sent, (std::vector<int>{50, 50}));
}

TEST_F(RewardedVideo, TheCounterStopsAtTheLargestIntInsteadOfWrapping) {
    ready(true);
    // Adding 1000 lands exactly on the limit, then one past it, then starts from the limit itself.
    for (int before : {INT_MAX - 1000, INT_MAX - 999, INT_MAX}) {
        SCOPED_TRACE(before);
        networks.video->set_ready("rewardedVideo", true);
        store().set_int("mm", before);
        send(4);
        presenter->finish(true);
        frames(1);
        EXPECT_EQ(store().get_int("mm"), INT_MAX);
    }
}

TEST_F(RewardedVideo, WithNothingReadyNothingIsShownANewLoadStartsAndThePlayerIsTold) {
    AdsCallingScript& d = ready(false, false);
    // Counted after the menu has opened, so the one extra load expected below can only come from
    // the request.
    const int loads = networks.mobile->record().rewarded_loads;
    send(4);
    EXPECT_TRUE(presenter->kinds.empty());
    EXPECT_EQ(networks.mobile->record().rewarded_loads, loads + 1);
    ASSERT_TRUE(d.rewardedAd);
    EXPECT_EQ(notice(), "No video is available right now. Please try again in a moment.");
    seconds(4);
    EXPECT_EQ(notice(), "") << "the line goes after a few seconds";
}

TEST_F(RewardedVideo, WithNoFillTheControlSaysNoVideoIsAvailable) {
    // Has to come before ready(), whose load is the one that must find no ad.
    networks.network->options.fill = ads::AdFill::NoFill;
    ready(false);
    send(4);
    EXPECT_TRUE(presenter->kinds.empty());
    EXPECT_EQ(notice(), "No video is available right now. Please try again in a moment.");
}

TEST_F(RewardedVideo, SkippingPaysNothingAndSaysSo) {
    struct Case {
        const char* name;
        bool placement;
        const char* log;
    };
    for (const Case c : {Case{"video network", true, "The ad was skipped before reaching the end."},
                         Case{"mobile network", false, "HandleRewardedAdClosed event received"}}) {
        SCOPED_TRACE(c.name);
        // The menu is opened in the first pass only; the second goes on with the same script.
        if (!AdsCallingScript::instanceRef) ready(false);
        let_loads_end();
        // Chooses the network for this pass: with the placement ready it comes first, without it
        // the mobile network's ad plays.
        networks.video->set_ready("rewardedVideo", c.placement);
        log_take();
        send(4);
        presenter->finish(false);
        frames(1);
        // Outlasts the 1.5 s delay, so a bonus wrongly started by a skip would be seen, yet is
        // short enough for the notice to be still up.
        seconds(2);
        EXPECT_TRUE(contains(log_texts(), c.log));
        EXPECT_EQ(store().get_int("mm"), 0);
        EXPECT_TRUE(coins_sent.empty());
        EXPECT_EQ(notice(), "The video was skipped, so no coins this time.");
    }
}

TEST_F(RewardedVideo, AFailedPlacementIsAnErrorAndPaysNothing) {
    ready(true);
    AdsCallingScript& d = dispatcher();
    networks.video->set_ready("rewardedVideo", true);
    // The placement goes away between the question and the show: the network reports a failure.
    networks.video->show("rewardedVideo", nullptr);
    // Ready again, so the script gets as far as the show and meets the failure instead of saying
    // that no video is available.
    networks.video->set_ready("rewardedVideo", true);
    d.ShowRewardedAd();
    frames(1);
    auto lines = log_take();
    // Checks the error flag along with the text, which a search through log_texts() would not
    // cover.
    const bool logged = std::any_of(lines.begin(), lines.end(), [](const LogLine& l) {
        return l.error && l.text == "The ad failed to be shown.";
    });
    EXPECT_TRUE(logged);
    EXPECT_EQ(store().get_int("mm"), 0);
    EXPECT_EQ(notice(), "The video could not be played. No coins this time.");
}

TEST_F(RewardedVideo, TheBonusWithoutAMenuStillCountsAndSendsNothing) {
    ready(false);
    send(4);
    presenter->finish(true);
    frames(1);
    // The reward has been reported but its 1.5 s are not over: the counter must still rise, with
    // no coins sent and no error logged.
    engine.load_scene(2);   // the player went on before the bonus fell due
    seconds(2);
    EXPECT_EQ(store().get_int("mm"), 1000);
    EXPECT_TRUE(coins_sent.empty());
    for (auto& line : log_take()) EXPECT_FALSE(line.error) << line.text;
}

TEST_F(RewardedVideo, AClosedNetworkAdIsReplacedByANewLoad) {
    AdsCallingScript& d = ready(false);
    auto first = d.rewardedAd;
    send(4);
    presenter->finish(true);
    frames(1);
    // The new ad is in place one frame after the close, but it counts as loaded only once the
    // loads have ended.
    EXPECT_NE(d.rewardedAd, first);
    EXPECT_TRUE(contains(log_texts(), "HandleRewardedAdClosed event received"));
    let_loads_end();
    EXPECT_TRUE(d.rewardedAd->is_loaded());
}

}  // namespace
}  // namespace rf::test
