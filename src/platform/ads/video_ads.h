#pragma once
// The video ad network as the game sees it: placements that are ready or not, shown by name
// with a result, or the default placement without one. Results arrive on the game thread.
#include <functional>
#include <string>

namespace rf::ads {

enum class ShowResult { Failed, Skipped, Finished };

class VideoAds {
public:
    virtual ~VideoAds() = default;
    /// Whether the default placement has a video ready.
    virtual bool is_ready() const = 0;
    virtual bool is_ready(const std::string& placement) const = 0;
    /// Shows a placement; `on_result` runs once when it ends (Failed at once when not ready).
    virtual void show(const std::string& placement, std::function<void(ShowResult)> on_result) = 0;
    /// Shows the default placement, if ready, without telling how it ended.
    virtual void show() = 0;
};

}  // namespace rf::ads
