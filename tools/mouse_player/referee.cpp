#include "referee.h"

#include <cmath>

#include "ball_track.h"

namespace mouse_player {
namespace {

constexpr double kMemory = 2;
constexpr double kStillSpan = 0.45;
constexpr double kMotionSpan = 0.15;
constexpr int kMarksForAChange = 12;   // score pixels that must differ
constexpr double kSetUpTime = 1.3;     // from a point to its next serve's ball at rest, at most
constexpr double kChangeHolds = 0.4;   // seconds the changed number must stay the same

int differing(const std::vector<bool>& a, const std::vector<bool>& b) {
    if (a.size() != b.size()) return int(std::max(a.size(), b.size()));
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

}  // namespace

float Referee::net_radius(float near_r, float far_r) {
    // The net stands about half way between the two serving places: the ball's size there is
    // the harmonic middle of its sizes at both (its size falls as one over the distance).
    return 2 / (1 / near_r + 1 / far_r);
}

void Referee::score(double t, const Frame& frame, std::vector<std::string>& said) {
    for (int side = 0; side < 2; ++side) {
        Number& n = numbers_[side];
        const std::vector<bool> marks = score_marks(frame, side == 1);
        if (n.stable.empty()) {
            n.stable = marks;
            continue;
        }
        n.last_differing = differing(marks, n.stable);
        if (n.last_differing < kMarksForAChange) {
            n.pending_count = 0;
            continue;
        }
        if (n.pending_count == 0 || differing(marks, n.pending) >= kMarksForAChange) {
            n.pending = marks;
            n.pending_count = 1;
            n.pending_since = t;
            continue;
        }
        n.pending_count += 1;
        if (t - n.pending_since < kChangeHolds) continue;
        n.stable = n.pending;
        n.pending_count = 0;
        int& points = side == 0 ? tally_.player_points : tally_.computer_points;
        points += 1;
        said.push_back(std::string(side == 0 ? "point to the player: " : "point to the computer: ") +
                       std::to_string(tally_.player_points) + "-" + std::to_string(tally_.computer_points));
        ball_ = Ball::Unknown;
        served_ = false;
        // The dead ball may go on rolling until the next serve is set up, a second or so later.
        quiet_until_ = n.pending_since + 0.3;
        set_up_at_ = n.pending_since + kSetUpTime;
    }
}

void Referee::serve_seen(bool by_computer, float r, std::vector<std::string>& said) {
    served_ = true;
    max_r_ = r;
    if (by_computer) {
        tally_.computer_serves += 1;
        said.push_back("the computer serves (" + std::to_string(tally_.computer_serves) + ")");
        ball_ = Ball::ServeComing;
    } else {
        tally_.player_serves += 1;
        said.push_back("the player serves");
        ball_ = Ball::Going;
        going_ = Going::Serve;
    }
}

std::vector<std::string> Referee::watch(const Sight& sight, const Frame& frame) {
    std::vector<std::string> said;
    history_.push_back(sight);
    while (history_.front().t < sight.t - kMemory) history_.pop_front();

    // The score is read once the match is on the screen (a racket or a panel's button is seen).
    if (watch_from_ < 0 && (sight.racket || !sight.buttons.main.empty())) watch_from_ = sight.t + 0.5;
    if (watch_from_ >= 0 && sight.t >= watch_from_) score(sight.t, frame, said);
    result_seen_ = sight.buttons.is_result_panel() ? result_seen_ + 1 : 0;
    if (result_seen_ >= 3 && !tally_.game_over) {
        tally_.game_over = true;
        said.push_back("the game is over: its result panel is up");
    }

    const auto waiting = ball_motion(history_, sight.t, kStillSpan, 6);
    if (waiting && waiting->still && ball_ != Ball::WaitingFar && ball_ != Ball::WaitingNear) {
        const bool near = sight.racket && waiting->y > float(sight.racket->top) - 0.5f * float(sight.racket->box_height());
        ball_ = near ? Ball::WaitingNear : Ball::WaitingFar;
        (near ? near_r_ : far_r_) = waiting->r;
        wait_x_ = waiting->x;
        wait_y_ = waiting->y;
        said.push_back(near ? "the ball waits for the player's serve" : "the ball waits for the computer's serve");
        return said;
    }
    if (!sight.ball) return said;
    const Blob& b = *sight.ball;
    const bool moved = std::hypot(b.x - wait_x_, b.y - wait_y_) > 8;
    const auto motion = ball_motion(history_, sight.t, kMotionSpan);
    const float r = ball_radius(b);

    const float near_r = near_r_ > 0 ? near_r_ : (sight.racket ? float(sight.racket->box_width()) / 14 : 10.f);
    const float far_r = far_r_ > 0 ? far_r_ : near_r / 2.5f;
    switch (ball_) {
        case Ball::Unknown:
            // After a point the ball is set up where its server stands: near the player's
            // racket (hidden behind it, until the racket moves) or at the far end. The first
            // ball seen on its way tells who served, even if its wait was not seen; a ball far
            // off that moves may still be the point's dead ball, until the set-up time is over.
            if (!motion || motion->still || sight.t < quiet_until_ || served_) break;
            if (r >= 1.6f * far_r && motion->inverse_r_rate > 0) {
                serve_seen(false, r, said);
            } else if (r < 1.5f * far_r && motion->inverse_r_rate < 0 && motion->vy > 0 && sight.t >= set_up_at_) {
                serve_seen(true, r, said);
            }
            break;
        case Ball::WaitingFar:
            if (!moved) break;
            if (served_) {   // a ball that moved in its wait and waits again: one serve a point
                ball_ = Ball::Coming;
                break;
            }
            serve_seen(true, r, said);
            break;
        case Ball::WaitingNear:
            if (!moved) break;
            if (served_) {
                ball_ = Ball::Going;
                break;
            }
            serve_seen(false, r, said);
            break;
        case Ball::ServeComing:
        case Ball::Coming: {
            max_r_ = std::max(max_r_, r);
            const bool going = motion && motion->inverse_r_rate > 0 && motion->vy < 0;
            if (max_r_ >= 0.6f * near_r && going && r < 0.85f * max_r_) {
                going_ = ball_ == Ball::ServeComing ? Going::ServeReturn : Going::Return;
                tally_.player_hits += 1;
                if (going_ == Going::ServeReturn) tally_.serves_met += 1;
                said.push_back(going_ == Going::ServeReturn ? "the player meets the serve" : "the player hits the ball back");
                ball_ = Ball::Going;
            }
            break;
        }
        case Ball::Going:
            if (r < 0.9f * net_radius(near_r, far_r)) {
                if (going_ != Going::Serve) tally_.hits_over += 1;
                if (going_ == Going::ServeReturn) tally_.serve_returns_over += 1;
                said.push_back(going_ == Going::ServeReturn ? "the serve's return is beyond the net"
                                                            : "the ball is beyond the net");
                ball_ = Ball::Beyond;
                max_r_ = r;
            }
            break;
        case Ball::Beyond:
            if (motion && motion->inverse_r_rate < 0 && motion->vy > 0 && r > 1.3f * far_r) {
                tally_.computer_returns += 1;
                said.push_back("the computer plays it back");
                ball_ = Ball::Coming;
                max_r_ = r;
            }
            break;
    }
    return said;
}

}  // namespace mouse_player
