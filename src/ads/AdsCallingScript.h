#pragma once
// The game's one ad dispatcher, on the object "ads": the first copy lives for the whole run
// and every scene talks to it, by the message "AdsCallReceive" with a code or by the names of
// its operations. It loads and shows banners, interstitials and rewarded videos from the two
// ad networks, and pays the rewarded-video bonus: 50 coins to the menu and 1000 on "mm".
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "platform/ads/mobile_ads.h"
#include "platform/ads/video_ads.h"
#include "platform/engine/component.h"

namespace rf {
class GameObject;
}

class VideoNotice;

class AdsCallingScript : public rf::Component {
public:
    std::shared_ptr<rf::ads::BannerView> bannerView;
    std::shared_ptr<rf::ads::InterstitialAd> interstitial;
    std::shared_ptr<rf::ads::RewardedAd> rewardedAd;
    std::string appId;
    bool isSmartBanner = false;   // set: the standard 320 x 50 banner; clear: the smart size
    bool Banner_onDown = false;   // set: bottom edge; clear: top edge
    std::string BannerId;
    bool useIntertitial = false;
    std::string interId;
    bool useRwrdVideo = false;
    std::string RwrdVideoId;
    bool TestAD = false;
    rf::GameObject* popUp_ = nullptr;   // the wait pop-up before an on-demand interstitial
    bool isFirstTimer = false;
    bool isSectimer = false;
    float timeLeft = 1.5f;
    float timeLeft2 = 0.5f;
    static AdsCallingScript* instanceRef;
    bool isSimpleCall_ = false;

    /// Where the player reads why a video they asked for paid nothing; may be unset.
    VideoNotice* notice_ = nullptr;

    /// The bonus of one watched video.
    static constexpr int kBonusCoins = 50;
    static constexpr int kBonusCounter = 1000;
    /// The delay between a network's reward and the bonus, in game seconds.
    static constexpr double kRewardDelay = 1.5;

    ~AdsCallingScript() override;
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;

    void AdsCallReceive(int adsType);
    void ShowSimpleAd();
    void ShowBanner();
    void HideBanner();
    void ChangeBannerPosi();
    void ShowCampaign();
    void ShowRewardedAd();
    void ShowIntertitila_Vexa();
    void CreateAndLoadRewardedAd();
    void ShowRewarded_Vexa();

private:
    void ShowLoadingAd();
    void rewarded_bonus();
    void RequestBanner();
    void RequestInterstitial();
    rf::ads::AdRequest CreateAdRequest() const;
    void CheckKivaAd();
    void OnVexaIntWait();
    void ShowVexaInt();
    void OffVexaIntWait();
    void HandleShowResult(rf::ads::ShowResult result);
    void ShowNetworkRewarded();
    void tell_player(const std::string& text);

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialLeftApplication();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening(std::uint64_t ad);
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(std::uint64_t ad, const rf::ads::Reward& reward);
    void HandleRewardedAdClosed(std::uint64_t ad);

    bool duplicate_ = false;   // a later copy, removing itself
    // Each rewarded ad gets a serial, so its notifications can be told from a newer ad's.
    std::uint64_t rewarded_serial_ = 0;
    // Every ad whose reward was counted in this run: one bonus per show, however late or often
    // a network repeats its report (a few serials per video watched).
    std::set<std::uint64_t> rewarded_paid_;
    std::uint64_t rewarded_showing_ = 0;  // the ad the player is watching, 0 when none
};
