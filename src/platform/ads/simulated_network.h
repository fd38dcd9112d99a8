#pragma once
// The clock and the delivery queue that the simulated ad networks share. Everything they
// report is queued and delivered from the engine's frame loop (its frame hook), in the order
// it fell due, so handlers run on the game thread and never inside the call that caused them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_presenter.h"

namespace rf {
class Engine;
}

namespace rf::ads {

/// How every load of the simulated networks ends.
enum class AdFill { Fill, NoFill, Error };

struct SimulatedAdsOptions {
    AdFill fill = AdFill::Fill;
    /// Loads (and the video network's placements) complete after this much unscaled time.
    double load_seconds = 1.0;
    std::string no_fill_message = "No fill";
    std::string error_message = "The ad server could not be reached";
    /// What a watched rewarded ad reports; the game decides what it pays.
    Reward reward{"coins", 10};
};

/// Banner sizes on the 1280 x 720 canvas: one density-independent point is two canvas pixels
/// (the canvas as a 640 x 360 point landscape phone screen).
BannerPlacement place_banner(int id, AdSize size, AdPosition position);

class SimulatedNetwork : public std::enable_shared_from_this<SimulatedNetwork> {
public:
    explicit SimulatedNetwork(SimulatedAdsOptions options = {});

    SimulatedAdsOptions options;

    /// Delivers from this engine's frames from now on; its unscaled time is the clock.
    void attach(Engine& engine);
    /// Unscaled seconds since the engine started; 0 when detached.
    double now() const;
    /// Queues `delivery` to run `seconds` from now (0: in the next delivery pass).
    void after(double seconds, std::function<void()> delivery);
    /// Runs every due delivery, then lets the presenter move on. Deliveries queued meanwhile
    /// wait for the next pass.
    void tick();
    std::size_t pending() const { return queue_.size(); }

    AdPresenter& presenter() { return *presenter_; }
    void set_presenter(std::shared_ptr<AdPresenter> presenter);
    Engine* engine() const { return engine_; }

private:
    struct Delivery {
        double due = 0;
        std::uint64_t seq = 0;
        std::function<void()> run;
    };
    Engine* engine_ = nullptr;
    std::vector<Delivery> queue_;
    std::uint64_t next_seq_ = 0;
    std::shared_ptr<AdPresenter> presenter_;
};

}  // namespace rf::ads
