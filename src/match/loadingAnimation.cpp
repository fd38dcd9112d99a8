/*
 * Rebuilds the text of the label on its own object from a repeating call.
 */
#include "match/loadingAnimation.h"

#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace {
constexpr double kDotSeconds = 0.3;
constexpr int kMaxDots = 4;
}  // namespace

void loadingAnimation::awake() { expose("AddDot", [this] { AddDot(); }); }

void loadingAnimation::start() {
    text_ = object().get<rf::Text>();
    invoke_repeating("AddDot", 0, kDotSeconds);
}

void loadingAnimation::AddDot() {
    dots_.clear();
    num_dots += 1;
    // The count after 4 is 5, which wraps to 0, so five calls make one cycle.
    if (num_dots > kMaxDots) num_dots = 0;
    dots_.append(std::size_t(num_dots), '.');
    if (text_) text_->text = Loading_text + dots_;
}
