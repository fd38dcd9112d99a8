#pragma once
// Counts what happens in the match from the pictures alone, as someone watching the screen
// would: the computer's serves, the player's hits, the balls that go back over the net and
// the points (read off the score's numbers changing).
#include <deque>
#include <string>
#include <vector>

#include "sight.h"

namespace mouse_player {

struct Tally {
    int computer_serves = 0;        // the computer's waiting ball was seen to set off
    int serves_met = 0;             // ... and the player's racket sent it back
    int serve_returns_over = 0;     // ... and it was seen beyond the net
    int player_serves = 0;
    int player_hits = 0;            // every ball the racket sent back, serves' returns included
    int hits_over = 0;              // ... seen beyond the net
    int computer_returns = 0;       // balls beyond the net that came back
    int player_points = 0;
    int computer_points = 0;
    bool game_over = false;         // a result panel is on the screen
};

class Referee {
public:
    /// Watches one sight (with its picture, for the score). Returns what it noticed, one line each.
    std::vector<std::string> watch(const Sight& sight, const Frame& frame);
    const Tally& tally() const { return tally_; }

    enum class Ball { Unknown, WaitingFar, WaitingNear, ServeComing, Coming, Going, Beyond };
    Ball ball() const { return ball_; }
    /// How many of a score number's pixels differ from its last reading (0 the player's, 1 the computer's).
    int score_change(int side) const { return numbers_[side].last_differing; }

private:
    void score(double t, const Frame& frame, std::vector<std::string>& said);
    /// This point's serve is seen on its way: counted once, and the ball followed from there.
    void serve_seen(bool by_computer, float r, std::vector<std::string>& said);
    static float net_radius(float near_r, float far_r);

    Tally tally_;
    std::deque<Sight> history_;
    Ball ball_ = Ball::Unknown;
    enum class Going { Serve, ServeReturn, Return };
    Going going_ = Going::Serve;   // what sent the ball on its way
    float far_r_ = 0, near_r_ = 0, max_r_ = 0;
    float wait_x_ = 0, wait_y_ = 0;
    int result_seen_ = 0;
    double watch_from_ = -1;      // when the score's numbers are first read
    double quiet_until_ = 0;      // nothing after a point is a serve before this
    bool served_ = false;         // this point's serve was seen
    double set_up_at_ = 0;        // ... and nothing far off before this (the point's dead ball)
    struct Number {
        std::vector<bool> stable, pending;
        int pending_count = 0;
        double pending_since = 0;
        int last_differing = 0;
    } numbers_[2];
};

}  // namespace mouse_player
