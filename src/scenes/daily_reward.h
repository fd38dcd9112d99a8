#pragma once
// The daily reward on the main menu's controller: the hidden reward panel and `sdate`.
#include <string>
#include <string_view>

class sdate;

namespace rf {
class Engine;
class GameObject;

/// The full address of the date service under `base` (its path is "sdate.php").
std::string date_service_address(std::string_view base);

/// Builds the reward panel "dcoins" (hidden; its first child's second child is the message,
/// its close button pays) and puts `sdate` on `controller`, asking the run's date service.
sdate& add_daily_reward(Engine& e, GameObject& controller);

}  // namespace rf
