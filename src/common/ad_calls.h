#pragma once
// What a scene asks of the ad dispatcher (the object "ads"): the message and its codes. The
// codes are numbers because scripts and saved messages carry them as an int argument.

namespace ad_calls {

inline constexpr const char* message = "AdsCallReceive";

enum class Code : int {
    Interstitial = 1,    ///< a full-screen ad between screens
    ShowBanner = 2,
    HideBanner = 3,
    RewardedVideo = 4,   ///< a video that pays when watched to the end
    Campaign = 5,        ///< the house campaign
};

}  // namespace ad_calls
