// The player's side of rewarded videos in the real menu scene: an empty purse offers a video,
// one watched to the end adds 50 coins within two seconds of its end, a skipped one pays
// nothing and says so, and with no video to show the offer says that instead of doing nothing.
#include <gtest/gtest.h>

#include "ads/AdsCallingScript.h"
#include "ads/VideoNotice.h"
#include "platform/ads/auto_presenter.h"
#include "platform/ads/simulated_ads.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/store_service.h"
#include "platform/engine/ui.h"
#include "profile/Preferences.h"
#include "scenes/menu_scene.h"

namespace rf::test {
namespace {

struct Offer {
    const char* name;
    const char* button;        // the offer the player takes
    ads::AdFill fill;
    bool video_network;        // the video network is set up (else the mobile network's ad plays)
    bool watch_to_end;
    int coins_after;
    const char* notice;        // what the player is told, empty for nothing
};

void PrintTo(const Offer& o, std::ostream* out) { *out << o.name; }

constexpr const char* kNoVideo = "No video is available right now. Please try again in a moment.";
constexpr const char* kSkipped = "The video was skipped, so no coins this time.";

class WatchVideoOffer : public ::testing::TestWithParam<Offer> {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr double kVideoSeconds = 5;
    Engine engine;

    void SetUp() override {
        const Offer& o = GetParam();
        log_set_echo(false);
        set_store(KeyValueStore::in_memory());
        store().set_string("PlayerName", "Ann");
        store().set_int("firstcoin", 1);
        store().set_int("coins", 0);
        engine.app().date_service = "http://127.0.0.1:9/";   // no daily reward in these runs
        ads::SimulatedAdsOptions options;
        options.fill = o.fill;
        ads::AutoPresenterOptions play;
        play.watch_to_end = o.watch_to_end;
        play.video_seconds = kVideoSeconds;
        auto sim = ads::install_simulated_ads(engine, options, std::make_shared<ads::AutoPresenter>(play));
        if (o.video_network) sim.video->initialize("game", true, {"rewardedVideo"});
        engine.register_scene({0, "MainMenu", {}, build_menu_scene});
        engine.load_scene_now(0);
    }
    void TearDown() override { ads::uninstall_simulated_ads(); }
    /// Runs frames, noting every line the player is shown.
    void seconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) {
            engine.frame(kFrame);
            const std::string line = AdsCallingScript::instanceRef->notice_->Shown();
            if (!line.empty() && (told.empty() || told.back() != line)) told.push_back(line);
        }
    }
    std::vector<std::string> told;
    int coins() { return Preferences::Instance().Coins(); }
};

TEST_P(WatchVideoOffer, TheOfferPaysForAWatchedVideoAndSaysWhyOtherwise) {
    const Offer& o = GetParam();
    seconds(1.5);   // the ads have loaded (or failed to)
    ASSERT_TRUE(engine.find("WatchVideoPanel")) << "an empty purse offers a video";
    if (std::string(o.button).starts_with("EnoughCoinsObj")) engine.find_any("EnoughCoinsObj")->set_active(true);
    auto* offer = engine.find(o.button);
    ASSERT_NE(offer, nullptr) << o.button;
    ASSERT_TRUE(offer->get<Button>()->click());
    seconds(kVideoSeconds - 0.2);
    EXPECT_EQ(coins(), 0) << "nothing before the video's end";
    seconds(2.2);
    EXPECT_EQ(coins(), o.coins_after);
    EXPECT_EQ(engine.find_any("Coins")->get<Text>()->text, std::to_string(o.coins_after));
    EXPECT_EQ(told, *o.notice ? std::vector<std::string>{o.notice} : std::vector<std::string>{});
    EXPECT_EQ(store().get_int("mm"), o.coins_after ? 1000 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WatchVideoOffer,
    ::testing::Values(
        Offer{"VideoNetworkWatched", "WatchVideoPanel/WatchVideo", ads::AdFill::Fill, true, true, 50, ""},
        Offer{"MobileNetworkWatched", "WatchVideoPanel/WatchVideo", ads::AdFill::Fill, false, true, 50, ""},
        Offer{"FromTheNotEnoughCoinsPopup", "EnoughCoinsObj/WatchVideo", ads::AdFill::Fill, true, true, 50, ""},
        Offer{"VideoNetworkSkipped", "WatchVideoPanel/WatchVideo", ads::AdFill::Fill, true, false, 0, kSkipped},
        Offer{"MobileNetworkSkipped", "WatchVideoPanel/WatchVideo", ads::AdFill::Fill, false, false, 0, kSkipped},
        Offer{"NoFill", "WatchVideoPanel/WatchVideo", ads::AdFill::NoFill, true, true, 0, kNoVideo},
        Offer{"NetworkError", "WatchVideoPanel/WatchVideo", ads::AdFill::Error, true, true, 0, kNoVideo}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::test
