/*
 * Holds one shared pointer per ad network in a function-local static made on first use, so the
 * accessors find a network whenever they are called. Both fallbacks run on the same idle network
 * object, and the setters never leave a slot null.
 */
#include "platform/ads/ad_services.h"

#include "platform/ads/simulated_mobile_ads.h"
#include "platform/ads/simulated_video_ads.h"

namespace rf::ads {
namespace {
// Networks on a clock that never runs: loads never end and nothing is ever ready.
std::shared_ptr<SimulatedNetwork> idle_network() {
    static auto network = std::make_shared<SimulatedNetwork>();
    return network;
}
std::shared_ptr<MobileAds>& mobile_slot() {
    static std::shared_ptr<MobileAds> slot = std::make_shared<SimulatedMobileAds>(idle_network());
    return slot;
}
std::shared_ptr<VideoAds>& video_slot() {
    static std::shared_ptr<VideoAds> slot = std::make_shared<SimulatedVideoAds>(idle_network());
    return slot;
}
}  // namespace

// The reference lasts only until the next set_mobile_ads, which may release the last owner of the
// object.
MobileAds& mobile_ads() { return *mobile_slot(); }
VideoAds& video_ads() { return *video_slot(); }

void set_mobile_ads(std::shared_ptr<MobileAds> network) {
    mobile_slot() = network ? std::move(network) : std::make_shared<SimulatedMobileAds>(idle_network());
}

void set_video_ads(std::shared_ptr<VideoAds> network) {
    video_slot() = network ? std::move(network) : std::make_shared<SimulatedVideoAds>(idle_network());
}

}  // namespace rf::ads
