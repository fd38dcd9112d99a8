#pragma once
// Both simulated networks on one clock, installed as the process-wide ad networks and driven
// by one engine's frames. The runner sets them up before the first scene; tests do the same
// and then drive the networks directly.
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_presenter.h"
#include "platform/ads/simulated_mobile_ads.h"
#include "platform/ads/simulated_network.h"
#include "platform/ads/simulated_video_ads.h"

namespace rf {
class Engine;
}

namespace rf::ads {

struct SimulatedAds {
    std::shared_ptr<SimulatedNetwork> network;
    std::shared_ptr<SimulatedMobileAds> mobile;
    std::shared_ptr<SimulatedVideoAds> video;
};

/// Installs and attaches both networks. The video network is not set up here: call
/// `video->initialize` with the game's id, as the app does at launch.
SimulatedAds install_simulated_ads(Engine& engine, SimulatedAdsOptions options = {},
                                   std::shared_ptr<AdPresenter> presenter = nullptr);
/// Puts back the process-wide networks that never fill (before the engine they ran on goes).
void uninstall_simulated_ads();

}  // namespace rf::ads
