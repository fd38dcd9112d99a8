/*
 * Takes ad requests, as numeric codes or named messages, and plays them through two services: a
 * video network and a mobile network with banners, interstitials and rewarded ads. An interstitial
 * request sets a flag and starts a load; the loaded event raises a wait pop-up, and two timers in
 * update() then show the ad and take the pop-up down. A failed load falls back to a video.
 * Rewarded ads carry serial numbers, so that late or repeated events are matched to the right ad
 * and pay once. One instance lives across scene loads, and later copies remove themselves in
 * awake().
 */
#include "ads/AdsCallingScript.h"

#include <climits>

#include "ads/VideoNotice.h"
#include "common/ad_calls.h"
#include "platform/ads/ad_services.h"
#include "platform/base/log.h"
#include "platform/base/number_text.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/store_service.h"
#include "profile/store_keys.h"
#include "rally_settings.h"

namespace {
constexpr const char* kRewardedPlacement = "rewardedVideo";
constexpr const char* kMenuController = "MenuController";
// The pop-up stands for kWaitSeconds before the interstitial is shown and for kShowSeconds after
// that, both counted down in update().
constexpr float kWaitSeconds = 1.5f;
constexpr float kShowSeconds = 0.5f;
constexpr float kTimerBound = 0.02f;   // a timer fires in the first frame that begins below this

constexpr const char* kNoVideo = "No video is available right now. Please try again in a moment.";
constexpr const char* kSkipped = "The video was skipped, so no coins this time.";
constexpr const char* kNotShown = "The video could not be played. No coins this time.";

/// "mm" + 1000, held at the int's largest value instead of wrapping round.
int add_to_counter(int counter, int amount) { return counter > INT_MAX - amount ? INT_MAX : counter + amount; }
/// A double in its shortest exact form: 10 reads "10", 2.5 reads "2.5".
std::string amount_text(double amount) { return rf::shortest_text(amount); }
}  // namespace

// The one instance in charge, or null when the next awake() may claim the role.
AdsCallingScript* AdsCallingScript::instanceRef = nullptr;

// --- Lifecycle --------------------------------------------------------------------------------

// An engine torn down as a whole runs no on_destroy; the next engine's "ads" must still be first.
AdsCallingScript::~AdsCallingScript() {
    // The comparison matters: a duplicate being destroyed must not clear the pointer to the
    // instance that stays.
    if (instanceRef == this) instanceRef = nullptr;
}

void AdsCallingScript::awake() {
    if (instanceRef && instanceRef != this) {
        // A later scene's copy: it leaves at once, unseen by look-ups, and never starts.
        duplicate_ = true;
        object().set_active(false);
        engine().destroy(object());
        // Returning here leaves the duplicate without exposed messages and without a claim on
        // instanceRef; duplicate_ keeps start() and update() idle as well.
        return;
    }
    instanceRef = this;
    // Pending loads, timers and event handlers belong to this object, so it has to outlive the
    // scene that created it.
    engine().keep_across_loads(object());

    expose(ad_calls::message, [this](const rf::MessageArg& a) { AdsCallReceive(a.as_int()); });
    expose("ShowSimpleAd", [this] { ShowSimpleAd(); });
    expose("ShowBanner", [this] { ShowBanner(); });
    expose("HideBanner", [this] { HideBanner(); });
    expose("ChangeBannerPosi", [this] { ChangeBannerPosi(); });
    expose("ShowCampaign", [this] { ShowCampaign(); });
    expose("ShowRewardedAd", [this] { ShowRewardedAd(); });
    expose("ShowIntertitila_Vexa", [this] { ShowIntertitila_Vexa(); });
    expose("CreateAndLoadRewardedAd", [this] { CreateAndLoadRewardedAd(); });
    expose("ShowRewarded_Vexa", [this] { ShowRewarded_Vexa(); });
    expose("ShowLoadingAd", [this] { ShowLoadingAd(); });
    // HandleUserEarnedReward passes this same name to invoke(), so the two strings must change
    // together.
    expose("rewarded_bonus", [this] { rewarded_bonus(); });
}

void AdsCallingScript::start() {
    if (duplicate_) return;
    // The sample ids must be in place before initialize() and the first rewarded load below,
    // because every later ad request reads these fields.
    if (TestAD) {
        appId = rf::settings::kAdSampleAppId;
        BannerId = rf::settings::kAdSampleBannerId;
        interId = rf::settings::kAdSampleInterstitialId;
        RwrdVideoId = rf::settings::kAdSampleRewardedId;
    }
    rf::ads::mobile_ads().set_pause_while_backgrounded(true);
    if (!appId.empty()) rf::ads::mobile_ads().initialize(appId);
    // Loads ahead of need, so that ShowRewardedAd has an ad to fall back on when the video network
    // has none.
    if (useRwrdVideo) CreateAndLoadRewardedAd();
    rf::store().set_int(store_keys::wait, 0);
}

void AdsCallingScript::update() {
    if (duplicate_) return;
    // The wait pop-up counts unscaled time, so it ends while the game is held at scale 0.
    const float dt = engine().unscaled_delta_time();
    if (isFirstTimer) {
        // The test comes before the subtraction. At 60 frames per second a wait of 1.5 s begins
        // its 90th update with 1.5 - 89/60 = 0.017 left, which is below 0.02, and fires there.
        if (timeLeft < kTimerBound) {
            isFirstTimer = false;
            ShowVexaInt();
        }
        timeLeft -= dt;
    }
    // When the first timer fires above, ShowVexaInt starts this one, and it already counts down in
    // the same update.
    if (isSectimer) {
        if (timeLeft2 < kTimerBound) {
            isSectimer = false;
            OffVexaIntWait();
        }
        timeLeft2 -= dt;
    }
}

void AdsCallingScript::on_destroy() {
    if (instanceRef == this) instanceRef = nullptr;
}

// --- Codes and public operations --------------------------------------------------------------

void AdsCallingScript::AdsCallReceive(int adsType) {
    rf::log_line(std::to_string(adsType) + "tttt");
    switch (static_cast<ad_calls::Code>(adsType)) {
        case ad_calls::Code::Interstitial: ShowSimpleAd(); break;
        case ad_calls::Code::ShowBanner: ShowBanner(); break;
        case ad_calls::Code::HideBanner: HideBanner(); break;
        case ad_calls::Code::RewardedVideo: ShowRewardedAd(); break;
        case ad_calls::Code::Campaign: ShowCampaign(); break;
        default: break;   // no such code: nothing happens
    }
}

void AdsCallingScript::ShowSimpleAd() {
    // Marks the interstitial as one to show as soon as it loads, or to replace with a video if it
    // fails. Set before the request, so that a handler called during load() already sees it.
    isSimpleCall_ = true;
    RequestInterstitial();
}

void AdsCallingScript::ShowBanner() { RequestBanner(); }

void AdsCallingScript::HideBanner() {
    // With no banner this does nothing, so it can be called at any time; RequestBanner relies on
    // that.
    if (!bannerView) return;
    bannerView->destroy();
    bannerView.reset();
}

// Only the flag changes. A banner already on screen stays where it is until RequestBanner creates
// the next one.
void AdsCallingScript::ChangeBannerPosi() { Banner_onDown = !Banner_onDown; }

void AdsCallingScript::ShowCampaign() {
    // A ready video is preferred; otherwise this takes the same path as ShowSimpleAd.
    if (rf::ads::video_ads().is_ready()) {
        rf::ads::video_ads().show();
        return;
    }
    isSimpleCall_ = true;
    RequestInterstitial();
}

// Tries the video network, then the preloaded rewarded ad. With neither ready it starts a load and
// tells the player; that ad does not play by itself when it arrives, so the player has to ask
// again.
void AdsCallingScript::ShowRewardedAd() {
    auto& video = rf::ads::video_ads();
    if (video.is_ready(kRewardedPlacement)) {
        // Each show pays at most once, whatever the network reports afterwards.
        auto paid = std::make_shared<bool>(false);
        // The flag is shared because the callback can run after this method has returned. The
        // first report of any kind uses it up: a Finished that follows a Skipped pays nothing.
        video.show(kRewardedPlacement, [this, paid](rf::ads::ShowResult result) {
            if (*paid) return;
            *paid = true;
            HandleShowResult(result);
        });
        return;
    }
    if (rewardedAd && rewardedAd->is_loaded()) {
        ShowNetworkRewarded();
        return;
    }
    CreateAndLoadRewardedAd();
    tell_player(kNoVideo);
}

void AdsCallingScript::ShowIntertitila_Vexa() {
    // Shows a loaded interstitial directly, without the wait pop-up or its timers, and requests
    // nothing when none is loaded.
    if (interstitial && interstitial->is_loaded()) interstitial->show();
}

void AdsCallingScript::CreateAndLoadRewardedAd() {
    rewardedAd = rf::ads::mobile_ads().create_rewarded(RwrdVideoId);
    // Handlers capture this number by value, so an event from an ad since replaced still names its
    // own ad and not the current one. Zero is kept for "none showing" in rewarded_showing_.
    const std::uint64_t serial = ++rewarded_serial_;
    rewardedAd->on_loaded.subscribe([this] { HandleRewardedAdLoaded(); });
    rewardedAd->on_failed_to_load.subscribe([this](const std::string& m) { HandleRewardedAdFailedToLoad(m); });
    rewardedAd->on_opening.subscribe([this, serial] { HandleRewardedAdOpening(serial); });
    rewardedAd->on_failed_to_show.subscribe([this](const std::string& m) { HandleRewardedAdFailedToShow(m); });
    rewardedAd->on_reward_earned.subscribe(
        [this, serial](const rf::ads::Reward& r) { HandleUserEarnedReward(serial, r); });
    rewardedAd->on_closed.subscribe([this, serial] { HandleRewardedAdClosed(serial); });
    // Load comes last, after every handler is subscribed, so that a result reported at once is not
    // missed.
    rewardedAd->load(CreateAdRequest());
}

void AdsCallingScript::ShowRewarded_Vexa() {
    // Unlike ShowRewardedAd, this neither tries the video network nor tells the player when
    // nothing is loaded.
    if (rewardedAd && rewardedAd->is_loaded()) ShowNetworkRewarded();
    else CreateAndLoadRewardedAd();
}

void AdsCallingScript::ShowNetworkRewarded() {
    // Recorded before show(), so that a failure with no opening event before it still counts as an
    // ad on show and the player is told.
    rewarded_showing_ = rewarded_serial_;
    rewardedAd->show();
}

// --- Private rules ----------------------------------------------------------------------------

void AdsCallingScript::ShowLoadingAd() {
    // An interstitial already in hand goes straight to the wait pop-up; then a ready video is
    // tried, and only after that is a new interstitial requested.
    if (useIntertitial && interstitial && interstitial->is_loaded()) {
        OnVexaIntWait();
    } else if (rf::ads::video_ads().is_ready()) {
        rf::ads::video_ads().show();
    } else {
        isSimpleCall_ = true;
        RequestInterstitial();
    }
}

void AdsCallingScript::rewarded_bonus() {
    // A missing counter reads as 0. Near the top it is capped: adding 1000 to 2147483000 stores
    // 2147483647.
    rf::store().set_int(store_keys::mm, add_to_counter(rf::store().get_int(store_keys::mm, 0), kBonusCounter));
    // The coins travel as a message to the menu's object. In a scene without one, only the stored
    // counter changes.
    if (auto* menu = engine().find(kMenuController)) engine().send_message(*menu, "AddCoins", kBonusCoins);
}

void AdsCallingScript::RequestBanner() {
    // Removes the previous banner first, so at most one is held. Position and size are fixed at
    // creation, which is why a change needs a new banner.
    HideBanner();
    const auto position = Banner_onDown ? rf::ads::AdPosition::Bottom : rf::ads::AdPosition::Top;
    const auto size = isSmartBanner ? rf::ads::AdSize::standard() : rf::ads::AdSize::smart_banner();
    bannerView = rf::ads::mobile_ads().create_banner(BannerId, size, position);
    bannerView->on_loaded.subscribe([this] { HandleAdLoaded(); });
    bannerView->on_failed_to_load.subscribe([this](const std::string& m) { HandleAdFailedToLoad(m); });
    bannerView->on_opening.subscribe([this] { HandleAdOpened(); });
    bannerView->on_closed.subscribe([this] { HandleAdClosed(); });
    bannerView->on_leaving_application.subscribe([this] { HandleAdLeftApplication(); });
    bannerView->load(CreateAdRequest());
}

void AdsCallingScript::RequestInterstitial() {
    // Every request starts afresh: the previous interstitial is destroyed even if it was loaded
    // and not yet shown.
    if (interstitial) interstitial->destroy();
    interstitial = rf::ads::mobile_ads().create_interstitial(interId);
    interstitial->on_loaded.subscribe([this] { HandleInterstitialLoaded(); });
    interstitial->on_failed_to_load.subscribe([this](const std::string& m) { HandleInterstitialFailedToLoad(m); });
    interstitial->on_opening.subscribe([this] { HandleInterstitialOpened(); });
    interstitial->on_closed.subscribe([this] { HandleInterstitialClosed(); });
    interstitial->on_leaving_application.subscribe([this] { HandleInterstitialLeftApplication(); });
    interstitial->load(CreateAdRequest());
}

rf::ads::AdRequest AdsCallingScript::CreateAdRequest() const {
    // Banner, interstitial and rewarded loads all use this request, so a change here reaches all
    // three.
    return rf::ads::AdRequestBuilder()
        .add_test_device("SIMULATOR")
        .add_test_device("0123456789ABCDEF0123456789ABCDEF")
        .add_keyword("game")
        .set_gender(rf::ads::Gender::Male)
        .set_birthday({1985, 1, 1})
        .set_child_directed(false)
        .add_extra("color_bg", "9B30FF")
        .build();
}

void AdsCallingScript::CheckKivaAd() {
    // Only a failed load that someone was waiting for brings up a video. The flag is cleared
    // either way, so a later failure does not start one unasked.
    if (isSimpleCall_ && rf::ads::video_ads().is_ready()) rf::ads::video_ads().show();
    isSimpleCall_ = false;
}

void AdsCallingScript::OnVexaIntWait() {
    if (popUp_) popUp_->set_active(true);
    isFirstTimer = true;
    // A second call during the wait starts the full 1.5 s again.
    timeLeft = kWaitSeconds;
}

void AdsCallingScript::ShowVexaInt() {
    if (interstitial) interstitial->show();
    // The pop-up's removal depends on this timer alone, not on the ad's opened or closed events,
    // so it goes even if the ad never appears.
    isSectimer = true;
    timeLeft2 = kShowSeconds;
}

void AdsCallingScript::OffVexaIntWait() {
    isFirstTimer = false;
    isSectimer = false;
    // Ends the request, so an interstitial that loads later without a new call is not shown by
    // itself.
    isSimpleCall_ = false;
    if (popUp_) popUp_->set_active(false);
}

void AdsCallingScript::HandleShowResult(rf::ads::ShowResult result) {
    // Only Finished pays, and it pays at once; the mobile network's reward goes through a delayed
    // invoke() instead.
    switch (result) {
        case rf::ads::ShowResult::Failed:
            rf::log_error("The ad failed to be shown.");
            tell_player(kNotShown);
            break;
        case rf::ads::ShowResult::Skipped:
            rf::log_line("The ad was skipped before reaching the end.");
            tell_player(kSkipped);
            break;
        case rf::ads::ShowResult::Finished:
            rf::log_line("The ad was successfully shown.");
            rewarded_bonus();
            break;
    }
}

void AdsCallingScript::tell_player(const std::string& text) {
    // Without a notice object the text is dropped and the ad flow goes on.
    if (notice_) notice_->Say(text);
}

// --- Notifications of the mobile ad network ---------------------------------------------------

void AdsCallingScript::HandleAdLoaded() { rf::log_line("HandleAdLoaded event received"); }

void AdsCallingScript::HandleAdFailedToLoad(const std::string& message) {
    rf::log_line("HandleFailedToReceiveAd event received with message: " + message);
}

void AdsCallingScript::HandleAdOpened() { rf::log_line("HandleAdOpened event received"); }

void AdsCallingScript::HandleAdClosed() { rf::log_line("HandleAdClosed event received"); }

void AdsCallingScript::HandleAdLeftApplication() { rf::log_line("HandleAdLeftApplication event received"); }

void AdsCallingScript::HandleInterstitialLoaded() {
    rf::log_line("HandleInterstitialLoaded event received");
    // If the flag was cleared while the ad was loading, the ad is kept for ShowLoadingAd or
    // ShowIntertitila_Vexa.
    if (isSimpleCall_) OnVexaIntWait();
}

void AdsCallingScript::HandleInterstitialFailedToLoad(const std::string& message) {
    rf::log_line("HandleInterstitialFailedToLoad event received with message: " + message);
    CheckKivaAd();
}

void AdsCallingScript::HandleInterstitialOpened() { rf::log_line("HandleInterstitialOpened event received"); }

void AdsCallingScript::HandleInterstitialClosed() { rf::log_line("HandleInterstitialClosed event received"); }

void AdsCallingScript::HandleInterstitialLeftApplication() {
    rf::log_line("HandleInterstitialLeftApplication event received");
}

void AdsCallingScript::HandleRewardedAdLoaded() { rf::log_line("HandleRewardedAdLoaded event received"); }

void AdsCallingScript::HandleRewardedAdFailedToLoad(const std::string& message) {
    rf::log_line("HandleRewardedAdFailedToLoad event received with message: " + message);
}

void AdsCallingScript::HandleRewardedAdOpening(std::uint64_t ad) {
    rf::log_line("HandleRewardedAdOpening event received");
    rewarded_showing_ = ad;
}

void AdsCallingScript::HandleRewardedAdFailedToShow(const std::string& message) {
    rf::log_line("HandleRewardedAdFailedToShow event received with message: " + message);
    // Zero means no ad was on show, so the player hears nothing. Resetting it afterwards also
    // keeps a close event that follows from adding the skipped notice.
    if (rewarded_showing_) tell_player(kNotShown);
    rewarded_showing_ = 0;
}

// Inserting the serial succeeds only the first time: if ad 3 reports twice, the first report
// schedules the bonus and the second is just logged.
void AdsCallingScript::HandleUserEarnedReward(std::uint64_t ad, const rf::ads::Reward& reward) {
    // Some networks report one reward twice: the bonus is paid once per shown ad.
    if (rewarded_paid_.insert(ad).second) invoke("rewarded_bonus", kRewardDelay);
    // The network's amount and type are only logged; what the player gets is set by the constants
    // in rewarded_bonus.
    rf::log_line("HandleRewardedAdRewarded event received for " + amount_text(reward.amount) + " " + reward.type);
}

void AdsCallingScript::HandleRewardedAdClosed(std::uint64_t ad) {
    rf::log_line("HandleRewardedAdClosed event received");
    // A reward reported before the close has already put its serial in rewarded_paid_, so this
    // notice is for ads closed without one.
    if (ad == rewarded_showing_ && rewarded_paid_.count(ad) == 0) tell_player(kSkipped);
    rewarded_showing_ = 0;
    // The closed ad is replaced at once by a new one under a new serial, ready for the next
    // request.
    CreateAndLoadRewardedAd();
}
