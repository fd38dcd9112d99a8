#pragma once
// A mobile ad network with no server: loads end after the network's delay with a fill, no
// fill or an error, as its options say; shown ads go to the network's presenter. It keeps the
// last targeting request and counts what it was asked, so tests can read them.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/mobile_ads.h"
#include "platform/ads/simulated_network.h"

namespace rf::ads {

class SimulatedMobileAds : public MobileAds {
public:
    /// What the network was asked, shared with the ads it made.
    struct Record {
        bool pause_while_backgrounded = false;
        std::optional<std::string> app_id;   // set by initialize
        std::optional<AdRequest> last_request;
        int loads = 0;                        // of every kind
        int rewarded_loads = 0;
        int interstitial_loads = 0;
        int banner_loads = 0;
        int full_screen_shows = 0;            // interstitials and rewarded ads put on the screen
        std::vector<std::string> units;       // ad unit identifiers, in the order ads were made
    };

    explicit SimulatedMobileAds(std::shared_ptr<SimulatedNetwork> network);

    void set_pause_while_backgrounded(bool pause) override;
    void initialize(const std::string& app_id) override;
    std::shared_ptr<BannerView> create_banner(const std::string& unit_id, AdSize size, AdPosition position) override;
    std::shared_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) override;
    std::shared_ptr<RewardedAd> create_rewarded(const std::string& unit_id) override;

    const Record& record() const { return *record_; }
    SimulatedNetwork& network() { return *network_; }

private:
    std::shared_ptr<SimulatedNetwork> network_;
    std::shared_ptr<Record> record_;
    int next_banner_id_ = 1;
};

}  // namespace rf::ads
