/*
 * Plays full-screen ads without drawing them: present stores the one current show, and tick
 * measures its age from the first tick that sees it, then reports the end through the handlers.
 * Banners sit in a separate list and take no part in the timing.
 */
#include "platform/ads/auto_presenter.h"

#include <algorithm>

namespace rf::ads {

void AutoPresenter::present(FullScreenKind kind, FullScreenHandlers handlers) {
    if (show_) {
        // One full-screen ad at a time, as on a phone: the second closes at once, unwatched.
        if (handlers.closed) handlers.closed(false);
        return;
    }
    show_ = Show{kind, std::move(handlers), std::nullopt};
    ++shown_;
}

void AutoPresenter::show_banner(const BannerPlacement& banner) {
    hide_banner(banner.id);
    banners_.push_back(banner);
}

void AutoPresenter::hide_banner(int id) {
    std::erase_if(banners_, [id](const BannerPlacement& b) { return b.id == id; });
}

void AutoPresenter::tick(double now) {
    if (!show_) return;
    if (!show_->started) show_->started = now;
    const double elapsed = now - *show_->started;
    const bool video = show_->kind == FullScreenKind::RewardedVideo;
    double length = options_.interstitial_seconds;
    bool to_end = true;
    if (video) {
        to_end = options_.watch_to_end;
        length = to_end ? options_.video_seconds : std::min(options_.skip_after_seconds, options_.video_seconds);
    }
    // The tolerance absorbs rounding in the clock, so 4.9999999999 of 5 seconds counts as the end.
    if (elapsed + 1e-9 < length) return;
    // Moved out and cleared before the handlers run, so a handler that presents another ad finds
    // the slot free.
    Show done = std::move(*show_);
    show_.reset();
    if (video && to_end && done.handlers.played_to_end) done.handlers.played_to_end();
    if (done.handlers.closed) done.handlers.closed(to_end);
}

}  // namespace rf::ads
