/*
 * Draws ads as ordinary engine UI objects and runs one full-screen ad at a time. present stores
 * the handlers and builds the object tree, tick advances a rewarded video and watches the back
 * key, and every way of closing goes through finish, which destroys the tree before it reports. A
 * non-null root_ is what marks an ad as being up. Banners live outside that state and can be shown
 * or hidden at any point.
 */
#include "platform/ads/house_ad_presenter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui.h"

namespace rf::ads {
namespace {

constexpr float kCanvasW = 1280, kCanvasH = 720;
constexpr const char* kBackKey = "Escape";   // the phone's back key
constexpr Color kBackdrop{0.02f, 0.03f, 0.06f, 1};
constexpr Color kPoster{0.10f, 0.32f, 0.55f, 1};
constexpr Color kPosterBand{0.95f, 0.55f, 0.15f, 1};
constexpr Color kBarBack{1, 1, 1, 0.15f};
constexpr Color kBarFill{1, 0.8f, 0.2f, 1};
constexpr Color kControl{0.25f, 0.28f, 0.35f, 1};
constexpr Color kCloseColor{0.16f, 0.45f, 0.85f, 1};
constexpr Color kBannerColor{0.10f, 0.32f, 0.55f, 0.97f};
constexpr UiRect kBar{140, 600, 1000, 14};
constexpr UiRect kCourt{260, 460, 760, 80};   // where the poster's ball flies to and fro
constexpr float kBallSize = 26;
constexpr Color kBall{1, 1, 1, 1};

GameObject& box(Engine& e, const char* name, UiRect rect, Color color, GameObject* parent) {
    GameObject& o = e.create(name, parent);
    o.set_ui_rect(rect);
    o.add<Image>().color = color;
    return o;
}

Text& label(Engine& e, const char* name, UiRect rect, std::string text, float size, GameObject* parent,
            TextAlign align = TextAlign::Center) {
    GameObject& o = e.create(name, parent);
    o.set_ui_rect(rect);
    auto& t = o.add<Text>();
    t.text = std::move(text);
    t.font_size = size;
    t.align = align;
    t.rich = false;
    return t;
}

GameObject& control(Engine& e, const char* name, UiRect rect, std::string caption, Color color, GameObject* parent,
                    std::function<void()> on_click) {
    GameObject& o = box(e, name, rect, color, parent);
    auto& t = o.add<Text>();
    t.text = std::move(caption);
    t.font_size = 26;
    o.add<Button>().on_click.push_back(std::move(on_click));
    return o;
}

/// A round white ball, soft at the edge.
std::shared_ptr<const Sprite> make_ball_sprite() {
    constexpr int kSize = 32;
    auto texture = std::make_shared<Texture>("house_ad_ball", kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = x + 0.5f - kSize / 2.f, dy = y + 0.5f - kSize / 2.f;
            const float edge = kSize / 2.f - std::sqrt(dx * dx + dy * dy);
            // Opacity is the distance in pixels to the circle's rim, clamped to 0..1. The pixel at
            // (0, 16) lies about 15.5 from the centre, so its edge is about 0.49 and it is half
            // transparent; a corner lies about 21.9 away and is clear.
            texture->set_pixel(x, y, {1, 1, 1, std::clamp(edge, 0.f, 1.f)});
        }
    return std::make_shared<const Sprite>(Sprite{"house_ad_ball", texture});
}

}  // namespace

HouseAdPresenter::HouseAdPresenter(Engine& engine, HouseAdOptions options)
    : engine_(engine), options_(options), ball_sprite_(make_ball_sprite()) {}

void HouseAdPresenter::present(FullScreenKind kind, FullScreenHandlers handlers) {
    if (root_) {
        // One full-screen ad at a time: a second one closes at once, unwatched.
        if (handlers.closed) handlers.closed(false);
        return;
    }
    kind_ = kind;
    handlers_ = std::move(handlers);
    started_ = -1;
    ended_ = false;
    build(kind);
}

void HouseAdPresenter::build(FullScreenKind kind) {
    Engine& e = engine_;
    // The click callbacks hold this weak pointer, so a click cannot reach a presenter that is
    // gone. It is empty unless a shared_ptr owns the presenter, and then Skip and Close would do
    // nothing.
    std::weak_ptr<HouseAdPresenter> weak = weak_from_this();
    // A root made now is drawn over every screen made before it and takes every press.
    root_ = &box(e, kRoot, {0, 0, kCanvasW, kCanvasH}, kBackdrop, nullptr);
    // Without this a scene load during the ad could take the tree away and leave root_ and the
    // other pointers dangling.
    e.keep_across_loads(*root_);
    box(e, "Poster", {240, 110, 800, 440}, kPoster, root_);
    box(e, "Band", {240, 380, 800, 70}, kPosterBand, root_);
    label(e, "Title", {240, 170, 800, 110}, "RALLYFIELD PRO TOUR", 64, root_);
    label(e, "Tagline", {240, 280, 800, 80}, "New tables and rackets are waiting in the shop", 30, root_);
    label(e, "Kind", {240, 380, 800, 70},
          kind == FullScreenKind::RewardedVideo ? "Rewarded video" : "Advertisement", 30, root_);
    const bool video = kind == FullScreenKind::RewardedVideo;
    if (video) {
        ball_ = &box(e, "Ball", {kCourt.x, kCourt.y, kBallSize, kBallSize}, kBall, root_);
        ball_->get<Image>()->sprite = ball_sprite_;
        box(e, "Bar", kBar, kBarBack, root_);
        progress_ = &box(e, "Progress", {kBar.x, kBar.y, 0, kBar.height}, kBarFill, root_);
        countdown_ = &label(e, "Countdown", {40, 24, 600, 60}, "", 30, root_, TextAlign::Left);
        skip_ = &control(e, "Skip", {980, 24, 260, 70}, "Skip (no reward)", kControl, root_, [weak] {
            if (auto self = weak.lock()) self->finish(false);
        });
        // Fills in the text and places the ball before the first tick; with the default length it
        // reads "Reward in 5 s".
        update_countdown(0);
    }
    close_ = &control(e, "Close", {1100, 24, 140, 70}, "Close", kCloseColor, root_, [weak] {
        if (auto self = weak.lock()) self->finish(self->kind_ == FullScreenKind::Interstitial || self->ended_);
    });
    close_->set_active(!video);   // a video earns its close control by playing to the end
}

void HouseAdPresenter::update_countdown(double elapsed) {
    if (!countdown_) return;
    // Rounded up for display: 1.2 seconds into a 5 second video leaves 3.8 and shows 4. The small
    // subtraction stops a remainder of 3.0000000001 from showing as 4.
    const double left = std::max(0.0, options_.video_seconds - elapsed);
    countdown_->text = ended_ ? "Reward earned: close the video to collect it"
                              : "Reward in " + std::to_string(int(std::ceil(left - 1e-9))) + " s";
    if (ball_) {
        // A ball crossing the poster in bounces, so the video looks like one.
        const double across = std::fmod(elapsed / 1.2, 2.0);
        // Folds a 2.4 second cycle into a there-and-back path: at 1.8 seconds across is 1.5, so t
        // is 0.5 and the ball is halfway home. The hop is separate: at 1 the ball touches the top
        // of the court, at 0 its floor.
        const double t = across < 1 ? across : 2 - across;
        const double hop = std::abs(std::sin(elapsed * 5.2));
        ball_->set_ui_rect({kCourt.x + float(t) * (kCourt.width - kBallSize),
                            kCourt.y + (kCourt.height - kBallSize) * float(1 - hop), kBallSize, kBallSize});
    }
    // The length check avoids dividing by zero, and the cap keeps the bar full while an ended
    // video waits to be closed. Halfway through, the fill is 500 of 1000 wide.
    if (progress_ && options_.video_seconds > 0) {
        UiRect r = *progress_->ui_rect();
        r.width = kBar.width * float(std::min(1.0, elapsed / options_.video_seconds));
        progress_->set_ui_rect(r);
    }
}

void HouseAdPresenter::tick(double now) {
    // Answered before the clock, so a back press in the very frame a video would end still counts
    // as a skip. It also has to run with no ad up, to notice the key being released.
    answer_back_key();
    if (!root_ || kind_ != FullScreenKind::RewardedVideo) return;
    // present is not told the time, so the video starts counting at its first tick.
    if (started_ < 0) started_ = now;
    const double elapsed = now - started_;
    if (!ended_ && elapsed + 1e-9 >= options_.video_seconds) {
        ended_ = true;
        if (skip_) skip_->set_active(false);
        if (close_) close_->set_active(true);
        // Called once, guarded by ended_, while the ad is still on screen; closed follows later
        // from the close control or the back key.
        if (handlers_.played_to_end) handlers_.played_to_end();
    }
    update_countdown(elapsed);
}

void HouseAdPresenter::answer_back_key() {
    // The back key belongs to the ad while it is up, as on a phone: it closes the ad (skipping
    // a video that has not reached its end), and the game never sees that press, even while
    // the key stays held after the ad has gone.
    Input& input = engine_.input();
    if (root_ && input.key_down(kBackKey)) {
        holding_back_ = true;
        finish(kind_ == FullScreenKind::Interstitial || ended_);
    }
    // Worked out before holding_back_ is cleared, otherwise the game would receive the release
    // frame.
    const bool withhold = root_ || holding_back_;   // the frame the key comes up too
    if (holding_back_ && !input.key_held(kBackKey)) holding_back_ = false;
    if (withhold) input.withhold_keys();
}

void HouseAdPresenter::finish(bool completed) {
    if (!root_) return;
    engine_.destroy(*root_);
    root_ = skip_ = close_ = progress_ = ball_ = nullptr;
    countdown_ = nullptr;
    // The handler is taken out and the ad's state emptied before the call, because closed may
    // present the next ad at once. Clearing handlers_ afterwards would wipe that new ad's
    // handlers.
    auto closed = std::move(handlers_.closed);
    handlers_ = {};
    if (closed) closed(completed);
}

void HouseAdPresenter::show_banner(const BannerPlacement& b) {
    // Showing an id again replaces its strip instead of stacking a second one.
    hide_banner(b.id);
    GameObject& strip = box(engine_, "HouseBanner", {b.x, b.y, b.width, b.height}, kBannerColor, nullptr);
    engine_.keep_across_loads(strip);
    // The text scales with the strip up to a limit: a height of 50 gives size 22.5, and from about
    // 62 upwards it stays at 28.
    label(engine_, "Text", {b.x, b.y, b.width, b.height}, "Rallyfield: new tables in the shop",
          std::min(28.f, b.height * 0.45f), &strip);
    banners_.push_back({b.id, &strip});
}

void HouseAdPresenter::hide_banner(int id) {
    // Objects are destroyed first, since erasing the entry drops the only pointer kept to the
    // strip.
    for (auto& banner : banners_)
        if (banner.id == id) engine_.destroy(*banner.object);
    std::erase_if(banners_, [id](const Banner& b) { return b.id == id; });
}

}  // namespace rf::ads
