#include "platform/engine/app_services.h"

#include "platform/base/log.h"

namespace rf {

void AppServices::open_url(const std::string& url) {
    opened_urls.push_back(url);
    log_line("open url: " + url);
    if (url_opener) url_opener(url);
}

}  // namespace rf
