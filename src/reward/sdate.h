#pragma once
// The daily reward: a few seconds after the main menu opens, the date fetched from the date
// service is compared with the date of the last reward; a later real date pays 50 coins when
// the player closes the reward panel. Sits on "MenuController" beside the main menu, which
// answers the "AddCoins" message this sends to its own object.
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/net/http_get.h"

namespace rf {
class GameObject;
}  // namespace rf

class sdate : public rf::Component {
public:
    static constexpr int kRewardCoins = 50;
    /// A reply dated further than this many days after the device's clock is not believed.
    static constexpr int kDaysAheadAllowed = 2;

    std::string cdate;          // the date service's last reply
    int year = 0;               // the date read from it
    int month = 0;
    int day = 0;
    bool bilawaja = false;      // the check of this menu visit has started
    rf::GameObject* dcoins = nullptr;   // the reward panel, hidden until a reward is due
    /// The visit's check starts once this panel shows (the main menu: a first run gives its
    /// name before any reward opens over it); none starts it at once.
    rf::GameObject* StartsWith = nullptr;

    /// The service's full address (the build's setting with the path "sdate.php").
    std::string service_address;
    /// The whole request, connection to last byte, ends within this many seconds.
    double request_seconds = 5;
    /// Game seconds between the menu opening and the request.
    double wait_seconds = 3;

    void awake() override;
    void update() override;

    /// Bound to the reward panel's close button: pays the reward and hides the panel.
    void closs();

private:
    rf::Sequence WaitToGet();
    rf::Sequence getTime();
    /// Decides on the date in `cdate` once the request has ended.
    void CheckReply(bool request_ok);
    void RewardGiven();

    std::unique_ptr<rf::HttpGet> request_;
};
