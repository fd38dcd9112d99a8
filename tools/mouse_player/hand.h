#pragma once
// The player: decides, from what it saw a reaction time ago, where to move the mouse and when
// to press its button. It grabs its racket where it sees it, clicks the panels' buttons, serves
// by pushing the racket into the ball that waits on its side, and meets an incoming ball by
// putting the racket's picture where the ball's picture will be when the ball is as near as the
// racket. It knows where its own hand is now (as a person feels the mouse), but it sees the
// racket and the ball only as they were.
#include <deque>
#include <random>

#include "ball_track.h"
#include "sight.h"

namespace mouse_player {

struct HandLimits {
    double reaction = 0.25;       // seconds from a picture to the hand's answer to it
    float max_speed = 2400;       // pixels per second the pointer moves at most
    float push_speed = 120;       // pixels per second of the serve's jab forward
    float aim_error = 6;          // pixels: spread of where the hand ends up beside its aim
    unsigned seed = 1;
};

/// What the hand does in one step: where the pointer goes, and the button.
struct HandMove {
    float x = 0, y = 0;
    bool press = false;
    bool release = false;
};

class Hand {
public:
    explicit Hand(HandLimits limits);

    /// One step: `now` is the newest sight (its pointer is where the hand is); the answer moves
    /// the pointer by at most max_speed times the time since the last step.
    HandMove step(const Sight& now);

    enum class Doing { Looking, Clicking, Grabbing, Waiting, Serving, Searching, Meeting, Recovering };
    Doing doing() const { return doing_; }
    static const char* name(Doing d);
    /// The ball's size when it is as near as the racket (learned from the ball waiting for a
    /// serve on the player's side; until then guessed from the racket's size).
    float near_radius() const { return near_radius_; }

private:
    const Sight* seen() const;    // the newest sight at least a reaction time old
    HandMove toward(const Sight& now, float x, float y, float speed);
    float racket_shift(const Sight& seen) const;   // the racket's picture beside the pointer

    HandLimits limits_;
    std::mt19937 random_;
    std::normal_distribution<float> error_{0, 1};
    std::deque<Sight> history_;
    Doing doing_ = Doing::Looking;
    double last_t_ = -1;
    double since_ = 0;            // when the current doing began
    double click_done_ = -10;     // when the last click ended
    float home_x_ = 0, home_y_ = 0;
    bool has_home_ = false;
    float near_radius_ = 0;
    float aim_offset_ = 0;        // this ball's error of aim
    float meet_x_ = 0;            // where the pointer goes to meet the ball
    int search_side_ = 1;
    float jab_ = 20;              // how far up the screen the serve's jab goes; longer after a miss
    bool jab_back_ = false;       // the jab is done: back to where it started
    double jab_back_since_ = 0;
    double ball_last_seen_ = -10;
    double ball_moving_seen_ = -10;   // the last sight of the ball in flight
    double far_wait_from_ = 0;        // since when the ball waits for the computer's serve
};

}  // namespace mouse_player
