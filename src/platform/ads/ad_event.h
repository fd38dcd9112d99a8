#pragma once
// A notification of an ad: handlers subscribe, the ad network emits. Networks emit only from
// the game's frame loop, so handlers may touch the game directly.
#include <functional>
#include <vector>

namespace rf::ads {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    /// Adds a handler; handlers run in the order they subscribed.
    void subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    /// Calls every handler. A handler may subscribe more; those join at the next emit.
    void emit(Args... args) const {
        const auto snapshot = handlers_;
        for (const auto& h : snapshot) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace rf::ads
