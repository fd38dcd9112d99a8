/*
 * Tells the time from a replaceable clock and sends addresses out through a replaceable opener,
 * recording and logging each address before the opener runs.
 */
#include "platform/engine/app_services.h"

#include <chrono>

#include "platform/base/log.h"

namespace rf {

std::int64_t AppServices::utc_seconds_now() const {
    if (clock_seconds) return clock_seconds();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void AppServices::open_url(const std::string& url) {
    opened_urls.push_back(url);
    log_line("open url: " + url);
    if (url_opener) url_opener(url);
}

}  // namespace rf
