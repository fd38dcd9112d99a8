#include "ads/VideoNotice.h"

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace {
// High on the screen, over the panels' titles: every panel keeps its controls below it or in
// the bars, and the strip lets presses through, so it never stands between a player and a button.
constexpr rf::UiRect kStrip{240, 96, 800, 56};
constexpr rf::Color kStripColor{0.05f, 0.07f, 0.12f, 0.92f};
constexpr rf::Color kTextColor{1, 0.86f, 0.35f, 1};
}  // namespace

void VideoNotice::Say(const std::string& text) {
    if (!strip_) {
        // A root made now is drawn after every panel made before it, so the line is on top.
        strip_ = &engine().create("VideoNotice");
        strip_->set_ui_rect(kStrip);
        auto& back = strip_->add<rf::Image>();
        back.color = kStripColor;
        back.takes_pointer = false;
        auto& line = engine().create("Line", strip_);
        line.set_ui_rect({kStrip.x + 20, kStrip.y, kStrip.width - 40, kStrip.height});
        label_ = &line.add<rf::Text>();
        label_->font_size = 26;
        label_->color = kTextColor;
        label_->rich = false;
        engine().keep_across_loads(*strip_);
    }
    label_->text = text;
    left_ = shownSeconds;
}

std::string VideoNotice::Shown() const { return label_ ? label_->text : std::string(); }

void VideoNotice::update() {
    if (!strip_) return;
    left_ -= engine().unscaled_delta_time();
    if (left_ <= 0) Hide();
}

void VideoNotice::Hide() {
    if (strip_) engine().destroy(*strip_);
    strip_ = nullptr;
    label_ = nullptr;
}

void VideoNotice::on_destroy() { Hide(); }
