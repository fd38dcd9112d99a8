#pragma once
// How a simulated network puts its ads in front of the player: the headless runner plays them
// by itself, the desktop shows house ads the player watches, skips and closes.
#include <functional>
#include <string>

#include "platform/ads/mobile_ads.h"

namespace rf::ads {

enum class FullScreenKind { RewardedVideo, Interstitial };

/// What a presenter reports about one full-screen ad; each runs at most once.
struct FullScreenHandlers {
    std::function<void()> played_to_end;            // a rewarded video reached its end
    std::function<void(bool completed)> closed;     // closed; `completed`: it played to the end first
};

/// A banner on the screen, in canvas pixels.
struct BannerPlacement {
    int id = 0;
    AdSize size;              // as asked
    AdPosition position = AdPosition::Bottom;
    float x = 0, y = 0, width = 0, height = 0;
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void present(FullScreenKind kind, FullScreenHandlers handlers) = 0;
    virtual void show_banner(const BannerPlacement& banner) = 0;
    virtual void hide_banner(int id) = 0;
    /// Once per frame with the network's clock, in unscaled seconds.
    virtual void tick(double /*now*/) {}
    /// Whether a full-screen ad is on the screen now.
    virtual bool presenting() const = 0;
};

}  // namespace rf::ads
