#pragma once
// The mobile ad network as the game sees it: banner views, interstitials and rewarded ads,
// each loaded with a targeting request. Notifications arrive on the game thread, from the
// frame loop, never inside the call that caused them.
#include <memory>
#include <string>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_request.h"

namespace rf::ads {

enum class AdPosition { Top, Bottom };

/// A banner's size in density-independent points; `smart` spans the screen's width with a
/// height chosen from the screen's height.
struct AdSize {
    int width = 320;
    int height = 50;
    bool smart = false;
    static AdSize standard() { return {320, 50, false}; }
    static AdSize smart_banner() { return {0, 0, true}; }
};

/// What a rewarded ad grants, as the network reports it.
struct Reward {
    std::string type;
    double amount = 0;
};

/// A banner strip at the top or bottom edge. It shows itself once loaded.
class BannerView {
public:
    virtual ~BannerView() = default;
    AdEvent<> on_loaded;
    AdEvent<const std::string&> on_failed_to_load;   // the network's message
    AdEvent<> on_opening;
    AdEvent<> on_closed;
    AdEvent<> on_leaving_application;

    virtual void load(const AdRequest& request) = 0;
    /// Takes the banner off the screen for good; later calls do nothing.
    virtual void destroy() = 0;
    virtual AdSize size() const = 0;
    virtual AdPosition position() const = 0;
};

/// A full-screen ad shown when the game asks, once per load.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    AdEvent<> on_loaded;
    AdEvent<const std::string&> on_failed_to_load;
    AdEvent<> on_opening;
    AdEvent<> on_closed;
    AdEvent<> on_leaving_application;

    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    /// Shows it if it is loaded; otherwise nothing.
    virtual void show() = 0;
    virtual void destroy() = 0;
};

/// A video that grants a reward when it is watched to the end, once per load.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    AdEvent<> on_loaded;
    AdEvent<const std::string&> on_failed_to_load;
    AdEvent<> on_opening;
    AdEvent<const std::string&> on_failed_to_show;
    AdEvent<const Reward&> on_reward_earned;
    AdEvent<> on_closed;

    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    /// Shows it if it is loaded; otherwise `on_failed_to_show` follows.
    virtual void show() = 0;
};

/// The network itself: set up once, then makes ads for ad unit identifiers.
class MobileAds {
public:
    virtual ~MobileAds() = default;
    /// On phones that pause apps in the background, pause the game while an ad is open.
    virtual void set_pause_while_backgrounded(bool pause) = 0;
    virtual void initialize(const std::string& app_id) = 0;
    virtual std::shared_ptr<BannerView> create_banner(const std::string& unit_id, AdSize size, AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) = 0;
    virtual std::shared_ptr<RewardedAd> create_rewarded(const std::string& unit_id) = 0;
};

}  // namespace rf::ads
