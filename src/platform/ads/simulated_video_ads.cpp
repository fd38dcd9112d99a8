/*
 * Plays the part of a video ad network on the shared delivery queue. Initializing starts a load
 * for each placement, and a load that fills marks its placement ready once the network's delay has
 * passed. Showing uses that readiness up and hands the ad to the presenter; its closing queues a
 * delivery that reloads the placement and then reports the result.
 */
#include "platform/ads/simulated_video_ads.h"

#include "platform/base/log.h"

namespace rf::ads {

SimulatedVideoAds::SimulatedVideoAds(std::shared_ptr<SimulatedNetwork> network) : network_(std::move(network)) {}

void SimulatedVideoAds::initialize(const std::string& game_id, bool test_mode, std::vector<std::string> placements) {
    if (game_id.empty()) {
        log_error("The video ad network was given no game id and stays uninitialised");
        return;
    }
    game_id_ = game_id;
    test_mode_ = test_mode;
    placements.push_back(kDefaultPlacement);
    for (const auto& p : placements) load(p);
}

bool SimulatedVideoAds::is_ready(const std::string& placement) const {
    auto it = ready_.find(placement);
    return it != ready_.end() && it->second;
}

void SimulatedVideoAds::load(const std::string& placement) {
    ready_[placement] = false;
    // Numbers this load so that a newer load or set_ready outdates it: if load 1 is still queued
    // when set_ready raises the count to 2, its delivery finds 2 instead of 1 and changes nothing.
    const int generation = ++generation_[placement];
    // Only a filling network ever has a video; an empty or failing one leaves the placement unready.
    if (network_->options.fill != AdFill::Fill) return;
    std::weak_ptr<SimulatedVideoAds> weak = weak_from_this();
    network_->after(network_->options.load_seconds, [weak, placement, generation] {
        auto self = weak.lock();
        if (self && self->generation_[placement] == generation) self->ready_[placement] = true;
    });
}

void SimulatedVideoAds::set_ready(const std::string& placement, bool ready) {
    ++generation_[placement];
    ready_[placement] = ready;
}

void SimulatedVideoAds::show(const std::string& placement, std::function<void(ShowResult)> on_result) {
    // One playing video blocks every placement. The refusal is queued too, so on_result never runs
    // inside show.
    if (!is_ready(placement) || playing_) {
        if (on_result) network_->after(0, [on_result] { on_result(ShowResult::Failed); });
        return;
    }
    std::weak_ptr<SimulatedNetwork> network = network_;   // held by the presenter: not an owner
    ready_[placement] = false;
    playing_ = true;
    ++shows_;
    last_shown_ = placement;
    std::weak_ptr<SimulatedVideoAds> weak = weak_from_this();
    const auto kind = placement == kDefaultPlacement ? FullScreenKind::Interstitial : FullScreenKind::RewardedVideo;
    FullScreenHandlers handlers;
    handlers.closed = [weak, network, placement, on_result](bool completed) {
        auto net = network.lock();
        if (!net) return;
        net->after(0, [weak, placement, on_result, completed] {
            auto self = weak.lock();
            if (self) {
                // Cleared before on_result runs, so the handler can show another ready placement;
                // this one waits for its new load.
                self->playing_ = false;
                self->load(placement);   // the next video of this placement
            }
            if (on_result) on_result(completed ? ShowResult::Finished : ShowResult::Skipped);
        });
    };
    network_->presenter().present(kind, std::move(handlers));
}

void SimulatedVideoAds::show() { show(kDefaultPlacement, nullptr); }

}  // namespace rf::ads
