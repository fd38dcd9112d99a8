/*
 * Keeps the simulated networks' time and delivers their queued work. after() stamps each delivery
 * with a due time and a sequence number; tick(), hooked into the engine's frames by attach(), runs
 * what has fallen due and then advances the presenter to the same time. With no engine attached
 * the clock stands at 0, so only deliveries without a delay can fall due.
 */
#include "platform/ads/simulated_network.h"

#include <algorithm>

#include "platform/ads/auto_presenter.h"
#include "platform/engine/engine.h"

namespace rf::ads {

namespace {
constexpr float kCanvasWidth = 1280;
constexpr float kCanvasHeight = 720;
constexpr float kPixelsPerPoint = 2;   // the canvas as a 640 x 360 point landscape screen

// The smart size's height follows the screen's height in points.
int smart_height(float screen_height_points) {
    if (screen_height_points <= 400) return 32;
    if (screen_height_points <= 720) return 50;
    return 90;
}
}  // namespace

BannerPlacement place_banner(int id, AdSize size, AdPosition position) {
    BannerPlacement b;
    b.id = id;
    b.size = size;
    b.position = position;
    if (size.smart) {
        b.width = kCanvasWidth;
        // The canvas is 360 points high, which selects 32 points, so a smart banner is 64 pixels
        // high.
        b.height = float(smart_height(kCanvasHeight / kPixelsPerPoint)) * kPixelsPerPoint;
    } else {
        b.width = std::min(kCanvasWidth, float(size.width) * kPixelsPerPoint);
        b.height = std::min(kCanvasHeight, float(size.height) * kPixelsPerPoint);
    }
    b.x = (kCanvasWidth - b.width) / 2;
    b.y = position == AdPosition::Top ? 0 : kCanvasHeight - b.height;
    return b;
}

SimulatedNetwork::SimulatedNetwork(SimulatedAdsOptions o)
    : options(std::move(o)), presenter_(std::make_shared<AutoPresenter>()) {}

void SimulatedNetwork::attach(Engine& engine) {
    engine_ = &engine;
    // The hook holds only a weak reference, so it does not keep the network alive and does nothing
    // once the network is gone.
    std::weak_ptr<SimulatedNetwork> weak = weak_from_this();
    engine.add_frame_hook([weak] {
        if (auto network = weak.lock()) network->tick();
    });
}

double SimulatedNetwork::now() const { return engine_ ? engine_->unscaled_time() : 0; }

void SimulatedNetwork::after(double seconds, std::function<void()> delivery) {
    queue_.push_back({now() + std::max(0.0, seconds), ++next_seq_, std::move(delivery)});
}

void SimulatedNetwork::tick() {
    const double t = now();
    std::vector<Delivery> due, later;
    // Due entries leave queue_ before any of them runs, since a delivery may call after() and grow
    // the vector.
    for (auto& d : queue_) (d.due <= t + 1e-9 ? due : later).push_back(std::move(d));
    queue_ = std::move(later);
    std::sort(due.begin(), due.end(), [](const Delivery& a, const Delivery& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& d : due) d.run();
    presenter_->tick(t);
}

void SimulatedNetwork::set_presenter(std::shared_ptr<AdPresenter> presenter) {
    presenter_ = presenter ? std::move(presenter) : std::make_shared<AutoPresenter>();
}

}  // namespace rf::ads
