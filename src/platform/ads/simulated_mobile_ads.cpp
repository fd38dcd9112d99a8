/*
 * Simulates banners, interstitials and rewarded ads on a shared network clock. Each load goes
 * through start_load, which waits out the delay and then lets the ad emit its loaded or failed
 * event. Showing hands the ad to the network's presenter, whose callbacks are queued back on the
 * network before they reach the game. The ads share one record with the service that made them, so
 * its counters cover them all, and callbacks hold ads weakly, so dropping an ad silences it.
 */
#include "platform/ads/simulated_mobile_ads.h"

#include "platform/base/log.h"

namespace rf::ads {
namespace {

using Record = SimulatedMobileAds::Record;

/// One load at a time per ad: a new load or a destroy makes the pending one's end void.
struct LoadState {
    bool loaded = false;
    bool destroyed = false;
    // Raised by each load; a delayed callback compares the number it captured with this one to
    // learn whether it is still the current load.
    int generation = 0;
};

/// Starts a load of `ad` that ends after the network's delay by calling `done(fill, message)`
/// unless another load or a destroy came first.
template <class Ad, class Done>
void start_load(const std::shared_ptr<SimulatedNetwork>& network, Record& record, const AdRequest& request, Ad& ad,
                LoadState& state, Done done) {
    // Recorded before the outcome is known, so loads that fail or are overtaken are counted as
    // well.
    record.last_request = request;
    ++record.loads;
    // Reloading gives up an ad that was ready but not shown; if the new load fails, nothing is
    // left to show.
    state.loaded = false;
    // With a one second delay, a load at 0 takes number 1 and another at 0.5 takes number 2. At
    // 1.0 the first callback finds 2 and returns without any event; at 1.5 the second one reports.
    const int generation = ++state.generation;
    // Fixed when the load starts: calling initialize during the delay does not rescue a load begun
    // before it.
    const bool ready = record.app_id.has_value();
    std::weak_ptr<Ad> weak = std::static_pointer_cast<Ad>(ad.shared_from_this());
    // The network runs its own deliveries, so a plain pointer to it is safe inside one.
    SimulatedNetwork* net = network.get();
    network->after(network->options.load_seconds, [weak, generation, ready, net, done] {
        auto self = weak.lock();
        if (!self || self->state.destroyed || self->state.generation != generation) return;
        if (!ready) {
            done(*self, false, std::string("The ad network is not initialised"));
            return;
        }
        // The fill option is read when the delay ends, so changing it while a load is pending
        // changes that load's result.
        switch (net->options.fill) {
            case AdFill::Fill: done(*self, true, std::string()); break;
            case AdFill::NoFill: done(*self, false, net->options.no_fill_message); break;
            case AdFill::Error: done(*self, false, net->options.error_message); break;
        }
    });
}

// A banner has no show call: a filled load puts it on the screen. A reload that fails leaves the
// earlier strip up, and one that fills replaces it under the same id.
class SimBanner : public BannerView, public std::enable_shared_from_this<SimBanner> {
public:
    SimBanner(std::shared_ptr<SimulatedNetwork> network, std::shared_ptr<Record> record, int id, AdSize size,
              AdPosition position)
        : network_(std::move(network)), record_(std::move(record)), id_(id), size_(size), position_(position) {}

    void load(const AdRequest& request) override {
        if (state.destroyed) return;
        ++record_->banner_loads;
        start_load(network_, *record_, request, *this, state, [](SimBanner& b, bool filled, const std::string& msg) {
            if (!filled) {
                b.on_failed_to_load.emit(msg);
                return;
            }
            b.state.loaded = true;
            // Placed before on_loaded is emitted, so a listener that destroys the banner there
            // finds a strip to hide.
            b.network_->presenter().show_banner(place_banner(b.id_, b.size_, b.position_));
            b.on_loaded.emit();
        });
    }
    void destroy() override {
        if (state.destroyed) return;
        // The flag voids a load still in progress, which would otherwise put the strip up after it
        // was hidden. Hiding an id that was never shown does nothing in the presenters.
        state.destroyed = true;
        network_->presenter().hide_banner(id_);
    }
    AdSize size() const override { return size_; }
    AdPosition position() const override { return position_; }

    LoadState state;

private:
    std::shared_ptr<SimulatedNetwork> network_;
    std::shared_ptr<Record> record_;
    int id_;
    AdSize size_;
    AdPosition position_;
};

class SimInterstitial : public InterstitialAd, public std::enable_shared_from_this<SimInterstitial> {
public:
    SimInterstitial(std::shared_ptr<SimulatedNetwork> network, std::shared_ptr<Record> record)
        : network_(std::move(network)), record_(std::move(record)) {}

    void load(const AdRequest& request) override {
        if (state.destroyed) return;
        ++record_->interstitial_loads;
        start_load(network_, *record_, request, *this, state,
                   [](SimInterstitial& ad, bool filled, const std::string& msg) {
                       if (!filled) {
                           ad.on_failed_to_load.emit(msg);
                           return;
                       }
                       ad.state.loaded = true;
                       ad.on_loaded.emit();
                   });
    }
    bool is_loaded() const override { return state.loaded && !state.destroyed; }
    void show() override {
        if (!is_loaded()) return;
        // Cleared before presenting, so a second show without a new load stops at the check above.
        state.loaded = false;   // an interstitial shows once per load
        ++record_->full_screen_shows;
        std::weak_ptr<SimInterstitial> weak = shared_from_this();
        // Queued before present is called, because a busy presenter runs closed inside present,
        // and on_closed would then be queued ahead of on_opening. Queuing also keeps the event out
        // of the caller's own show call.
        network_->after(0, [weak] {
            if (auto self = weak.lock()) self->on_opening.emit();
        });
        // The presenter belongs to the network: its handlers must not keep the network alive.
        std::weak_ptr<SimulatedNetwork> network = network_;
        network_->presenter().present(FullScreenKind::Interstitial,
                                      {nullptr, [weak, network](bool) {
                                           if (auto net = network.lock())
                                               net->after(0, [weak] {
                                                   if (auto self = weak.lock()) self->on_closed.emit();
                                               });
                                       }});
    }
    // Stops later loads and shows and voids a pending load. An ad already on the screen stays
    // there and still reports on_closed if the game keeps the object.
    void destroy() override { state.destroyed = true; }

    LoadState state;

private:
    std::shared_ptr<SimulatedNetwork> network_;
    std::shared_ptr<Record> record_;
};

class SimRewarded : public RewardedAd, public std::enable_shared_from_this<SimRewarded> {
public:
    SimRewarded(std::shared_ptr<SimulatedNetwork> network, std::shared_ptr<Record> record)
        : network_(std::move(network)), record_(std::move(record)) {}

    void load(const AdRequest& request) override {
        ++record_->rewarded_loads;
        start_load(network_, *record_, request, *this, state, [](SimRewarded& ad, bool filled, const std::string& msg) {
            if (!filled) {
                ad.on_failed_to_load.emit(msg);
                return;
            }
            ad.state.loaded = true;
            ad.on_loaded.emit();
        });
    }
    bool is_loaded() const override { return state.loaded; }
    void show() override {
        std::weak_ptr<SimRewarded> weak = shared_from_this();
        std::weak_ptr<SimulatedNetwork> network = network_;   // held by the presenter: not an owner
        // Reached before the first fill, during a reload and on a second show for the same load.
        // Unlike an interstitial, which ignores such a call, this one answers with an event.
        if (!is_loaded()) {
            network_->after(0, [weak] {
                if (auto self = weak.lock()) self->on_failed_to_show.emit("The rewarded ad is not loaded");
            });
            return;
        }
        state.loaded = false;   // a rewarded ad shows once per load
        ++record_->full_screen_shows;
        network_->after(0, [weak] {
            if (auto self = weak.lock()) self->on_opening.emit();
        });
        FullScreenHandlers handlers;
        // The reward is copied from the options when the video ends, so a later change does not
        // alter one already queued. Presenters call this before closed, so the reward is queued
        // ahead of on_closed; a skipped video queues only the latter.
        handlers.played_to_end = [weak, network] {
            if (auto net = network.lock())
                net->after(0, [weak, reward = net->options.reward] {
                    if (auto self = weak.lock()) self->on_reward_earned.emit(reward);
                });
        };
        handlers.closed = [weak, network](bool) {
            if (auto net = network.lock())
                net->after(0, [weak] {
                    if (auto self = weak.lock()) self->on_closed.emit();
                });
        };
        network_->presenter().present(FullScreenKind::RewardedVideo, std::move(handlers));
    }

    LoadState state;

private:
    std::shared_ptr<SimulatedNetwork> network_;
    std::shared_ptr<Record> record_;
};

}  // namespace

// The record is held by shared pointer so that ads which outlive this object can still count into
// it.
SimulatedMobileAds::SimulatedMobileAds(std::shared_ptr<SimulatedNetwork> network)
    : network_(std::move(network)), record_(std::make_shared<Record>()) {}

void SimulatedMobileAds::set_pause_while_backgrounded(bool pause) { record_->pause_while_backgrounded = pause; }

void SimulatedMobileAds::initialize(const std::string& app_id) {
    // An empty id leaves the record untouched; until a usable one is given, loads end in
    // on_failed_to_load after the usual delay.
    if (app_id.empty()) {
        log_error("The ad network was given no app id and stays uninitialised");
        return;
    }
    record_->app_id = app_id;
}

std::shared_ptr<BannerView> SimulatedMobileAds::create_banner(const std::string& unit_id, AdSize size,
                                                             AdPosition position) {
    record_->units.push_back(unit_id);
    // Each banner gets its own id, which is how the presenter tells apart several that are up
    // together.
    return std::make_shared<SimBanner>(network_, record_, next_banner_id_++, size, position);
}

std::shared_ptr<InterstitialAd> SimulatedMobileAds::create_interstitial(const std::string& unit_id) {
    record_->units.push_back(unit_id);
    return std::make_shared<SimInterstitial>(network_, record_);
}

std::shared_ptr<RewardedAd> SimulatedMobileAds::create_rewarded(const std::string& unit_id) {
    record_->units.push_back(unit_id);
    return std::make_shared<SimRewarded>(network_, record_);
}

}  // namespace rf::ads
