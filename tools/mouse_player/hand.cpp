#include "hand.h"

#include <algorithm>
#include <cmath>

namespace mouse_player {
namespace {

constexpr double kMemory = 3;          // seconds of sights kept
constexpr double kMotionSpan = 0.2;    // the stretch an incoming ball is judged over
constexpr double kStillSpan = 0.45;    // a ball this long in one place waits for a serve
constexpr double kClickPause = 0.8;    // a panel takes this long to go after its click
constexpr double kSearchAfter = 1.0;   // no ball for this long: it hides behind the racket
constexpr double kServeGiveUp = 2.5;
constexpr double kHoldBeforeContact = 0.1;   // seconds before the ball arrives the hand stops
constexpr double kPanelHolds = 3;      // the computer's ball waiting longer than this: a panel holds the match
constexpr float kDrawBackSpeed = 60;   // pixels per second the racket is drawn back behind a ball

float distance(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

}  // namespace

const char* Hand::name(Doing d) {
    switch (d) {
        case Doing::Looking: return "looking";
        case Doing::Clicking: return "clicking";
        case Doing::Grabbing: return "grabbing";
        case Doing::Waiting: return "waiting";
        case Doing::Serving: return "serving";
        case Doing::Searching: return "searching";
        case Doing::Meeting: return "meeting";
        case Doing::Recovering: return "recovering";
    }
    return "?";
}

Hand::Hand(HandLimits limits) : limits_(limits), random_(limits.seed) {}

const Sight* Hand::seen() const {
    const double until = history_.back().t - limits_.reaction;
    const Sight* found = nullptr;
    for (const Sight& s : history_) {
        if (s.t > until) break;
        found = &s;
    }
    return found;
}

float Hand::racket_shift(const Sight& seen) const {
    return seen.racket && seen.pressed ? seen.racket->x - seen.pointer_x : 0.f;
}

HandMove Hand::toward(const Sight& now, float x, float y, float speed) {
    const double dt = std::clamp(history_.size() > 1 ? now.t - history_[history_.size() - 2].t : 0.016, 0.004, 0.1);
    const float step = speed * float(dt);
    const float d = distance(x, y, now.pointer_x, now.pointer_y);
    HandMove m{x, y};
    if (d > step) {
        m.x = now.pointer_x + (x - now.pointer_x) * step / d;
        m.y = now.pointer_y + (y - now.pointer_y) * step / d;
    }
    m.x = std::clamp(m.x, 0.f, float(now.width - 1));
    m.y = std::clamp(m.y, 0.f, float(now.height - 1));
    return m;
}

HandMove Hand::step(const Sight& now) {
    history_.push_back(now);
    while (history_.front().t < now.t - kMemory) history_.pop_front();
    const HandMove stay{now.pointer_x, now.pointer_y};
    const Sight* s = seen();
    if (!s) return stay;
    if (s->ball) ball_last_seen_ = s->t;
    auto begin = [&](Doing d) {
        if (doing_ != d) since_ = now.t;
        doing_ = d;
    };

    // A panel: let go of the racket, go to its button and click it; but a note that comes up
    // beside the table while the ball is in play waits until the rally is over.
    if (const auto in_play = ball_motion(history_, s->t, kMotionSpan); in_play && !in_play->still)
        ball_moving_seen_ = s->t;
    const auto waiting = ball_motion(history_, s->t, kStillSpan, 6);
    const bool waits_far = waiting && waiting->still && !(s->racket && waiting->y > float(s->racket->top) - 0.5f * float(s->racket->box_height()));
    if (!waits_far) far_wait_from_ = s->t;
    // In play: the ball flies, or waits for the computer's serve (unless it has waited so long
    // that a panel must be holding the match).
    const bool rally_on = now.pressed && (s->t - ball_moving_seen_ < 1.0 || (waits_far && s->t - far_wait_from_ < kPanelHolds));
    if (!s->buttons.main.empty() && !s->buttons.is_result_panel() && !rally_on) {
        if (now.pressed) {
            HandMove m = stay;
            m.release = true;
            return m;
        }
        begin(Doing::Clicking);
        const Blob& b = s->buttons.main.front();
        if (distance(b.x, b.y, now.pointer_x, now.pointer_y) > 3) return toward(now, b.x, b.y, limits_.max_speed);
        if (now.t - click_done_ < kClickPause) return stay;
        click_done_ = now.t;
        HandMove m = stay;
        m.press = m.release = true;
        return m;
    }
    if (s->buttons.is_result_panel()) {
        begin(Doing::Looking);
        HandMove m = stay;
        m.release = now.pressed;
        return m;
    }

    // Not holding the racket: take it where it is seen.
    if (!now.pressed) {
        begin(Doing::Grabbing);
        if (!s->racket || now.t - click_done_ < kClickPause) return stay;
        // The racket is taken once it is seen standing still (the first pictures may still be settling).
        for (const Sight& old : history_) {
            if (old.t > s->t) break;
            if (old.t < s->t - 0.5) continue;
            if (!old.racket || distance(old.racket->x, old.racket->y, s->racket->x, s->racket->y) > 3) return stay;
        }
        if (distance(s->racket->x, s->racket->y, now.pointer_x, now.pointer_y) > 3)
            return toward(now, s->racket->x, s->racket->y, limits_.max_speed);
        // Where the racket stood when first taken is where it plays from: after a panel it is
        // taken again wherever it was left, and brought back there.
        if (!has_home_) {
            home_x_ = now.pointer_x;
            home_y_ = now.pointer_y;
            has_home_ = true;
        }
        begin(Doing::Waiting);
        HandMove m = stay;
        m.press = true;
        return m;
    }
    if (!has_home_) {
        home_x_ = now.pointer_x;
        home_y_ = now.pointer_y;
        has_home_ = true;
    }

    const float shift = racket_shift(*s);
    const float racket_w = s->racket ? float(s->racket->box_width()) : 160.f;
    const float racket_h = s->racket ? float(s->racket->box_height()) : 160.f;
    const auto motion = ball_motion(history_, s->t, kMotionSpan);

    if (waiting && waiting->still) {
        // A ball that waits: near the racket it is the player's to serve, far off the computer's.
        const bool mine = s->racket && waiting->y > float(s->racket->top) - 0.5f * racket_h;
        if (!mine) {
            begin(Doing::Waiting);
            return toward(now, home_x_, home_y_, limits_.max_speed * 0.5f);
        }
        if (doing_ != Doing::Serving) {
            begin(Doing::Serving);
            jab_back_ = false;
        }
        near_radius_ = near_radius_ > 0 ? 0.8f * near_radius_ + 0.2f * waiting->r : waiting->r;
        if (jab_back_) {
            // Back behind the ball; if it still waits when that is seen, jab again, further.
            if (now.t - jab_back_since_ < limits_.reaction + 0.3) return toward(now, now.pointer_x, home_y_, limits_.max_speed);
            jab_back_ = false;
            jab_ = std::min(jab_ + 10, 0.8f * racket_h);
        }
        // The racket must stand behind the ball (lower in the picture) to push it: one seen past
        // it is drawn back, and where it then stands becomes the place it plays from.
        if (s->racket && s->racket->y < waiting->y - 0.25f * racket_h && !jab_back_) {
            const double dt = history_.size() > 1 ? now.t - history_[history_.size() - 2].t : 0.016;
            home_y_ = std::min(home_y_ + kDrawBackSpeed * float(std::clamp(dt, 0.004, 0.1)), float(now.height - 1));
            return toward(now, now.pointer_x, home_y_, limits_.push_speed);
        }
        const float racket_x = now.pointer_x + shift;
        if (std::abs(racket_x - waiting->x) > 6 && std::abs(now.pointer_y - home_y_) < 2 && now.t - since_ < kServeGiveUp)
            return toward(now, waiting->x - shift, home_y_, limits_.max_speed);
        // Lined up: a short jab forward (up the screen) into the ball, then back.
        if (now.pointer_y <= home_y_ - jab_ + 0.5f) {
            jab_back_ = true;
            jab_back_since_ = now.t;
        }
        return toward(now, now.pointer_x, home_y_ - jab_, limits_.push_speed);
    }

    if (motion && !motion->still) {
        const float near_r = near_radius_ > 0 ? near_radius_ : racket_w / 14;
        // Coming: nearer by a tenth of the way from the far end to the racket every second at least.
        const bool coming = motion->inverse_r_rate < -0.1f / near_r;
        if (coming && motion->r < 0.9f * near_r) {
            if (doing_ != Doing::Meeting) aim_offset_ = limits_.aim_error * error_(random_);
            begin(Doing::Meeting);
            // Along a straight flight the sideways place changes in step with the distance:
            // read it off where the ball will be as near as the racket.
            const float to_go = 1 / near_r - motion->inverse_r;   // negative while still far
            const float per_distance = motion->lateral_rate / motion->inverse_r_rate;
            const float lateral = motion->lateral + std::clamp(per_distance, -400.f, 400.f) * to_go;
            const float x_there = 0.5f * float(now.width) + lateral * near_r;
            // A racket still moving sideways when it meets the ball sends it wide: in the last
            // moments before the ball arrives the hand holds still where it is.
            const double arrives_in = to_go / motion->inverse_r_rate - (now.t - s->t);
            if (arrives_in < kHoldBeforeContact && doing_ == Doing::Meeting) return stay;
            meet_x_ = x_there - shift + aim_offset_;
            return toward(now, meet_x_, home_y_, limits_.max_speed);
        }
        // As near as the racket already: the hand stays where it was going.
        if (coming && doing_ == Doing::Meeting) return toward(now, meet_x_, home_y_, limits_.max_speed);
        begin(Doing::Recovering);
        return toward(now, home_x_, home_y_, limits_.max_speed * 0.5f);
    }

    // The ball went behind the racket on its way in: hold the racket where it meets it.
    if (doing_ == Doing::Meeting && s->t - ball_last_seen_ < 0.5) return toward(now, meet_x_, home_y_, limits_.max_speed);

    if (s->t - ball_last_seen_ > kSearchAfter) {
        // No ball anywhere: it may wait behind the racket, so move the racket aside to see it.
        if (doing_ != Doing::Searching) {
            begin(Doing::Searching);
            search_side_ = -search_side_;
        } else if (now.t - since_ > 2) {
            since_ = now.t;
            search_side_ = -search_side_;
        }
        return toward(now, home_x_ + float(search_side_) * racket_w * 1.2f, home_y_, limits_.max_speed * 0.5f);
    }
    begin(Doing::Recovering);
    return toward(now, home_x_, home_y_, limits_.max_speed * 0.5f);
}

}  // namespace mouse_player
