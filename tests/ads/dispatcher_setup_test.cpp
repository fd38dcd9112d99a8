// The dispatcher's life: one copy for the whole run, its start sequence, the code table and
// the targeting request every load carries.
#include "ads_fixture.h"
#include "rally_settings.h"

namespace rf::test {
namespace {

// Scene 1 builds its own "ads" object, so for a moment two dispatchers compete. The first must
// remain the registered instance right after that build, and two further frames let the copy
// disappear before the objects are counted.
TEST_F(AdsTest, ACopyInALaterSceneRemovesItselfAndTheFirstKeepsItsLoadedAds) {
    AdsCallingScript& first = open_menu();
    let_loads_end();
    ASSERT_TRUE(first.rewardedAd && first.rewardedAd->is_loaded());
    const auto loaded = first.rewardedAd;
    const int loads = networks.mobile->record().loads;

    engine.load_scene(1);
    frames(1);   // the later scene is built with its own "ads" object
    ASSERT_EQ(AdsCallingScript::instanceRef, &first);
    EXPECT_EQ(engine.find("ads"), &first.object());
    frames(2);
    int copies = 0;
    for (auto* o : engine.objects()) copies += o->name() == "ads";
    EXPECT_EQ(copies, 1);
    // The same pointer as before proves the loaded ad itself survived; a replacement that had
    // loaded again would pass the next check but not this one.
    EXPECT_EQ(first.rewardedAd, loaded);
    EXPECT_TRUE(first.rewardedAd->is_loaded());
    EXPECT_EQ(networks.mobile->record().loads, loads) << "the copy must not run a start sequence";
}

TEST_F(AdsTest, StartSequenceSetsTheNetworkUpAndLoadsARewardedAd) {
    // The stored 7 makes the reset visible, and the -1 default used when reading back tells a
    // written zero from a missing key.
    store().set_int("wait", 7);
    AdsCallingScript& d = open_menu();
    const auto& record = networks.mobile->record();
    EXPECT_TRUE(record.pause_while_backgrounded);
    EXPECT_EQ(record.app_id, "test-app");
    EXPECT_EQ(record.rewarded_loads, 1);
    EXPECT_EQ(record.units, std::vector<std::string>{"test-rewarded"});
    EXPECT_EQ(store().get_int("wait", -1), 0);
    // Opening the menu runs one frame of 1/60 s against a load of one second, so the ad is
    // requested but not yet there.
    EXPECT_FALSE(d.rewardedAd->is_loaded());
    let_loads_end();
    EXPECT_TRUE(d.rewardedAd->is_loaded());
    EXPECT_TRUE(contains(log_texts(), "HandleRewardedAdLoaded event received"));
}

TEST_F(AdsTest, TestModeUsesTheSampleIdentifiers) {
    // The fixture applies this after filling in its own "test-" identifiers, so the sample ones
    // have to replace values already set.
    configure = [](AdsCallingScript& s) { s.TestAD = true; };
    AdsCallingScript& d = open_menu();
    EXPECT_EQ(d.appId, settings::kAdSampleAppId);
    EXPECT_EQ(d.BannerId, settings::kAdSampleBannerId);
    EXPECT_EQ(d.interId, settings::kAdSampleInterstitialId);
    EXPECT_EQ(d.RwrdVideoId, settings::kAdSampleRewardedId);
    EXPECT_EQ(networks.mobile->record().app_id, settings::kAdSampleAppId);
}

TEST_F(AdsTest, WithoutAnAppIdTheNetworkStaysUninitialisedAndTheRestRuns) {
    configure = [](AdsCallingScript& s) { s.appId.clear(); };
    store().set_int("wait", 3);
    open_menu();
    // The app id is empty only if the network was never initialised; the checks after it show that
    // the remaining start steps do not depend on that one.
    EXPECT_FALSE(networks.mobile->record().app_id);
    EXPECT_TRUE(networks.mobile->record().pause_while_backgrounded);
    EXPECT_EQ(networks.mobile->record().rewarded_loads, 1);
    EXPECT_EQ(store().get_int("wait", -1), 0);
}

TEST_F(AdsTest, NoRewardedLoadAtStartWhenRewardedVideosAreOff) {
    configure = [](AdsCallingScript& s) { s.useRwrdVideo = false; };
    AdsCallingScript& d = open_menu();
    EXPECT_EQ(networks.mobile->record().loads, 0);
    // No ad object is created at all, not merely one left unloaded.
    EXPECT_FALSE(d.rewardedAd);
}

TEST_F(AdsTest, CodesWithoutAnActionOnlyWriteTheirLogLine) {
    open_menu();
    let_loads_end();
    // Empties the log of start and load messages, so that each code below can be compared with its
    // exact output, such as "6tttt" for 6.
    log_take();
    for (int code : {0, 6, 99, -2}) {
        const int loads = networks.mobile->record().loads;
        send(code);
        frames(2);
        EXPECT_EQ(log_texts(), std::vector<std::string>{std::to_string(code) + "tttt"}) << "code " << code;
        EXPECT_EQ(networks.mobile->record().loads, loads) << "code " << code;
        EXPECT_TRUE(presenter->kinds.empty());
    }
}

TEST_F(AdsTest, EveryLoadCarriesTheTargetingRequestInItsOrder) {
    AdsCallingScript& d = open_menu();
    const std::vector<std::string> expected = {
        "test device SIMULATOR", "test device 0123456789ABCDEF0123456789ABCDEF", "keyword game", "gender male",
        "birthday 1985-01-01", "child-directed false", "extra color_bg=9B30FF"};
    ASSERT_TRUE(networks.mobile->record().last_request);
    EXPECT_EQ(networks.mobile->record().last_request->describe(), expected);   // the rewarded load
    d.ShowBanner();
    EXPECT_EQ(networks.mobile->record().last_request->describe(), expected);
    d.ShowSimpleAd();
    EXPECT_EQ(networks.mobile->record().last_request->describe(), expected);
    // One load from the start sequence and one from each of the two calls; without this count, a
    // call that loaded nothing would pass by leaving the previous request in place.
    EXPECT_EQ(networks.mobile->record().loads, 3);
}

// Checks just that each name finds a receiver, not what the operation then does.
TEST_F(AdsTest, TheObjectAnswersItsOperationsByName) {
    open_menu();
    GameObject& ads = *engine.find("ads");
    for (const char* name : {"ShowSimpleAd", "ShowBanner", "HideBanner", "ChangeBannerPosi", "ShowCampaign",
                             "ShowRewardedAd", "ShowIntertitila_Vexa", "CreateAndLoadRewardedAd",
                             "ShowRewarded_Vexa", "ShowLoadingAd"})
        EXPECT_TRUE(engine.send_message(ads, name)) << name;
}

}  // namespace
}  // namespace rf::test
