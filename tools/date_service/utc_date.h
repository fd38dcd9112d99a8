#pragma once
// The date the service answers with: the UTC calendar day of a moment, as YYYY-MM-DD.
#include <chrono>
#include <string>

namespace date_service {

std::string utc_date_text(std::chrono::system_clock::time_point when);

}  // namespace date_service
