// The desktop's house ads: a rewarded video with its countdown, skip and close controls, an
// interstitial that closes when the player says so, and banner strips at their edge.
#include "ads_fixture.h"
#include "platform/ads/house_ad_presenter.h"
#include "platform/engine/ui.h"

namespace rf::test {
namespace {

using ads::HouseAdPresenter;

// Runs the house presenter over simulated networks with half-second loads. Tests look up its
// controls by path in the engine, and `heard` keeps reward and close events in order of arrival.
struct HouseAds : ::testing::Test {
    Engine engine;
    ads::SimulatedAds sim;
    std::vector<std::string> heard;

    void SetUp() override {
        log_set_echo(false);
        ads::SimulatedAdsOptions options;
        options.load_seconds = 0.5;
        sim = ads::install_simulated_ads(engine, options, std::make_shared<HouseAdPresenter>(engine));
        sim.mobile->initialize("app");
        engine.register_scene({0, "MainMenu", {}, [](Engine& e) { e.create("Menu"); }});
        engine.register_scene({1, "LevelSelect", {}, [](Engine& e) { e.create("Levels"); }});
        engine.load_scene_now(0);
    }
    void TearDown() override { ads::uninstall_simulated_ads(); }
    void seconds(double s) {
        // Rounds to whole frames at 60 per second: 0.05 s is 3 frames and 0.6 s is 36.
        for (int i = 0; i < int(s * 60 + 0.5); ++i) engine.frame(1.0 / 60.0);
    }
    bool shown(const char* path) const { return engine.find(path) != nullptr; }
    // Empty when no countdown is on the screen.
    std::string countdown() const {
        auto* o = engine.find(HouseAdPresenter::kCountdown);
        return o ? o->get<Text>()->text : "";
    }
    // The frames after the click let the presenter react before the caller checks the result. A
    // failed assertion leaves this helper alone, and the calling test carries on.
    void click(const char* path) {
        auto* o = engine.find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->get<Button>()->click()) << path;
        seconds(0.05);
    }
    // Listeners are attached before loading, and 0.6 s outlasts the half-second load, so the
    // returned ad is ready to show.
    std::shared_ptr<ads::RewardedAd> loaded_rewarded() {
        auto ad = sim.mobile->create_rewarded("unit");
        ad->on_reward_earned.subscribe([this](const ads::Reward&) { heard.push_back("reward"); });
        ad->on_closed.subscribe([this] { heard.push_back("closed"); });
        ad->load({});
        seconds(0.6);
        return ad;
    }
};

TEST_F(HouseAds, ARewardedVideoCountsDownThenOffersItsCloseControl) {
    auto ad = loaded_rewarded();
    engine.set_time_scale(0);   // the game is held behind the ad; the video still plays
    ad->show();
    seconds(0.05);
    ASSERT_TRUE(shown(HouseAdPresenter::kRoot));
    EXPECT_TRUE(shown(HouseAdPresenter::kSkip));
    EXPECT_FALSE(shown(HouseAdPresenter::kClose));
    EXPECT_EQ(countdown(), "Reward in 5 s");
    seconds(2.5);
    // After about 2.55 of the 5 seconds, 2.45 remain and are shown rounded up to 3.
    EXPECT_EQ(countdown(), "Reward in 3 s");
    seconds(2.6);
    EXPECT_FALSE(shown(HouseAdPresenter::kSkip));
    EXPECT_TRUE(shown(HouseAdPresenter::kClose));
    // The reward comes when the video ends, before the player closes it; closing then adds its own
    // event without a second reward.
    EXPECT_EQ(heard, std::vector<std::string>{"reward"});
    click(HouseAdPresenter::kClose);
    EXPECT_FALSE(shown(HouseAdPresenter::kRoot));
    EXPECT_EQ(heard, (std::vector<std::string>{"reward", "closed"}));
}

TEST_F(HouseAds, SkippingARewardedVideoClosesItWithoutAReward) {
    auto ad = loaded_rewarded();
    ad->show();
    // One second is well short of the end, so the skip control is still there.
    seconds(1);
    click(HouseAdPresenter::kSkip);
    EXPECT_FALSE(shown(HouseAdPresenter::kRoot));
    EXPECT_EQ(heard, std::vector<std::string>{"closed"});
}

// The first showing runs past its five seconds and is closed; the second is left after half a
// second. Both append to one list, which fixes the order of the results as well as their values.
TEST_F(HouseAds, TheVideoNetworksPlacementFinishesOnlyWhenWatchedToTheEnd) {
    sim.video->set_ready("rewardedVideo", true);
    std::vector<ads::ShowResult> results;
    sim.video->show("rewardedVideo", [&](ads::ShowResult r) { results.push_back(r); });
    seconds(5.1);
    click(HouseAdPresenter::kClose);
    sim.video->set_ready("rewardedVideo", true);
    sim.video->show("rewardedVideo", [&](ads::ShowResult r) { results.push_back(r); });
    seconds(0.5);
    click(HouseAdPresenter::kSkip);
    EXPECT_EQ(results, (std::vector<ads::ShowResult>{ads::ShowResult::Finished, ads::ShowResult::Skipped}));
}

TEST_F(HouseAds, AnInterstitialHasItsCloseControlAtOnceAndOutlivesASceneLoad) {
    auto ad = sim.mobile->create_interstitial("unit");
    bool closed = false;
    ad->on_closed.subscribe([&] { closed = true; });
    ad->load({});
    seconds(0.6);
    ad->show();
    seconds(0.05);
    EXPECT_TRUE(shown(HouseAdPresenter::kClose));
    EXPECT_FALSE(shown(HouseAdPresenter::kSkip));
    // The scene changes while the ad is up, so the ad must not go down with the old scene's
    // objects, and its close control must still reach the listener.
    engine.load_scene(1);
    seconds(0.1);
    ASSERT_TRUE(shown(HouseAdPresenter::kRoot));
    click(HouseAdPresenter::kClose);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(shown(HouseAdPresenter::kRoot));
}

/// Counts the frames in which game code sees the back key.
class BackKeyWatcher : public Component {
public:
    int seen = 0;
    // The release is counted along with the hold, as a key that leaks only when let go would still
    // act on the game.
    void update() override { seen += engine().input().key_held("Escape") || engine().input().key_up("Escape"); }
};

TEST_F(HouseAds, TheBackKeyClosesTheAdAndNeverReachesTheGame) {
    struct Case {
        const char* name;
        double watch_seconds;
        std::vector<std::string> heard;
    };
    // One second in, leaving earns nothing; at 5.2 s the reward has already been given. Both cases
    // share an engine, which is why `heard` is cleared and the watcher destroyed each time round.
    for (const Case& c : {Case{"part-way: skipped", 1, {"closed"}}, Case{"at the end", 5.2, {"reward", "closed"}}}) {
        SCOPED_TRACE(c.name);
        heard.clear();
        auto& watcher = engine.create("Watcher").add<BackKeyWatcher>();
        auto ad = loaded_rewarded();
        ad->show();
        seconds(c.watch_seconds);
        engine.input().press_key("Escape");
        // The key stays down for 30 frames, so neither the rest of the hold nor the release may
        // slip through once the ad is gone.
        seconds(0.5);   // held a while
        engine.input().release_key("Escape");
        seconds(0.1);
        EXPECT_FALSE(shown(HouseAdPresenter::kRoot));
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(watcher.seen, 0);
        engine.input().press_key("Escape");   // with no ad up, the key is the game's again
        seconds(0.05);
        engine.input().release_key("Escape");
        seconds(0.05);
        // Shows that the watcher can see the key at all, which gives the zero above its meaning.
        EXPECT_GT(watcher.seen, 0);
        engine.destroy(watcher.object());
    }
}

TEST_F(HouseAds, BannersAreStripsAtTheirEdge) {
    auto banner = sim.mobile->create_banner("unit", ads::AdSize::standard(), ads::AdPosition::Top);
    banner->load({});
    seconds(0.6);
    auto* strip = engine.find("HouseBanner");
    ASSERT_NE(strip, nullptr);
    // Zero is the top edge, matching the position asked for.
    EXPECT_EQ(strip->ui_rect()->y, 0);
    EXPECT_EQ(strip->ui_rect()->width, 640);
    EXPECT_EQ(strip->ui_rect()->height, 100);
    banner->destroy();
    seconds(0.05);
    // Looked up again by name, since `strip` may point to a destroyed object by now.
    EXPECT_EQ(engine.find("HouseBanner"), nullptr);
}

}  // namespace
}  // namespace rf::test
