/*
 * Polls each score's text and, when it differs from the last one seen, enlarges its font and eases
 * it back in unscaled time.
 */
#include "scenes/score_pop.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

void ScorePop::start() {
    for (std::size_t i = 0; i < scores.size(); ++i)
        if (scores[i]) {
            shown_[i] = scores[i]->text;
            size_[i] = scores[i]->font_size;
        }
}

void ScorePop::update() {
    const double now = engine().unscaled_time();
    for (std::size_t i = 0; i < scores.size(); ++i) {
        rf::Text* score = scores[i];
        if (!score) continue;
        // A change during a pop restarts the timer, while size_ keeps the starting size, so growth
        // doesn't compound.
        if (score->text != shown_[i]) {
            shown_[i] = score->text;
            since_[i] = now;
        }
        if (since_[i] < 0) continue;
        const double t = (now - since_[i]) / seconds;
        if (t >= 1) {
            score->font_size = size_[i];
            since_[i] = -1;
            continue;
        }
        // Up at once, then down along a smooth curve.
        const float left = float(1 - t);
        // With size 50 and grow 0.4 this gives 70 at the change and 55 halfway.
        score->font_size = size_[i] * (1 + grow * left * left);
    }
}
