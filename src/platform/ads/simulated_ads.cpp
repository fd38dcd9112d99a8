/*
 * Builds one simulated network, puts the mobile and video services on it and installs both
 * process-wide. A null presenter leaves the network's own setting alone. The returned struct
 * shares ownership, so the services outlive an uninstall while it is held.
 */
#include "platform/ads/simulated_ads.h"

#include "platform/ads/ad_services.h"

namespace rf::ads {

SimulatedAds install_simulated_ads(Engine& engine, SimulatedAdsOptions options, std::shared_ptr<AdPresenter> presenter) {
    SimulatedAds ads;
    ads.network = std::make_shared<SimulatedNetwork>(std::move(options));
    if (presenter) ads.network->set_presenter(std::move(presenter));
    ads.network->attach(engine);
    ads.mobile = std::make_shared<SimulatedMobileAds>(ads.network);
    ads.video = std::make_shared<SimulatedVideoAds>(ads.network);
    set_mobile_ads(ads.mobile);
    set_video_ads(ads.video);
    return ads;
}

void uninstall_simulated_ads() {
    set_mobile_ads(nullptr);
    set_video_ads(nullptr);
}

}  // namespace rf::ads
