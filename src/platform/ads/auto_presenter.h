#pragma once
// The headless runner's presenter: full-screen ads play by themselves, a rewarded video to
// its end (or skipped part-way when the run asks for that), then close.
#include <optional>
#include <vector>

#include "platform/ads/ad_presenter.h"

namespace rf::ads {

struct AutoPresenterOptions {
    bool watch_to_end = true;
    double video_seconds = 5;          // a rewarded video's length
    double skip_after_seconds = 1;     // when a skipping viewer gives up
    double interstitial_seconds = 3;   // until an interstitial is closed
};

class AutoPresenter : public AdPresenter {
public:
    explicit AutoPresenter(AutoPresenterOptions options = {}) : options_(options) {}

    void present(FullScreenKind kind, FullScreenHandlers handlers) override;
    void show_banner(const BannerPlacement& banner) override;
    void hide_banner(int id) override;
    void tick(double now) override;
    bool presenting() const override { return show_.has_value(); }

    /// The banners on the screen now, for tests and the state dump.
    const std::vector<BannerPlacement>& banners() const { return banners_; }
    int shown_count() const { return shown_; }

private:
    struct Show {
        FullScreenKind kind;
        FullScreenHandlers handlers;
        std::optional<double> started;   // set at the first tick after present
    };
    AutoPresenterOptions options_;
    std::optional<Show> show_;
    std::vector<BannerPlacement> banners_;
    int shown_ = 0;
};

}  // namespace rf::ads
