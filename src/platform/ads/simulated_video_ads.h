#pragma once
// A video ad network with no server: once set up with the game's id, its placements become
// ready after the network's delay when it fills, and again after each show. Tests may also
// set a placement ready or not directly.
#include <map>
#include <memory>
#include <string>

#include "platform/ads/simulated_network.h"
#include "platform/ads/video_ads.h"

namespace rf::ads {

class SimulatedVideoAds : public VideoAds, public std::enable_shared_from_this<SimulatedVideoAds> {
public:
    /// The name under which the default placement is kept.
    static constexpr const char* kDefaultPlacement = "video";

    explicit SimulatedVideoAds(std::shared_ptr<SimulatedNetwork> network);

    /// Sets the network up for the game's id and starts loading `placements` (the default one
    /// is always among them). Until then nothing is ready.
    void initialize(const std::string& game_id, bool test_mode, std::vector<std::string> placements);

    bool is_ready() const override { return is_ready(kDefaultPlacement); }
    bool is_ready(const std::string& placement) const override;
    void show(const std::string& placement, std::function<void(ShowResult)> on_result) override;
    void show() override;

    /// For tests: a placement is ready (or not) now, whatever the fill.
    void set_ready(const std::string& placement, bool ready);
    int shows() const { return shows_; }
    const std::string& last_shown() const { return last_shown_; }

private:
    void load(const std::string& placement);
    bool playing_ = false;
    std::shared_ptr<SimulatedNetwork> network_;
    bool test_mode_ = false;
    std::string game_id_;
    std::map<std::string, bool> ready_;
    std::map<std::string, int> generation_;
    int shows_ = 0;
    std::string last_shown_;
};

}  // namespace rf::ads
