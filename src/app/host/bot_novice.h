#pragma once
// A bot that plays like a person new to the game: it takes about twenty pictures a second, sees
// each a reaction time late, guesses the ball's path as a straight line from the last two
// places it saw, moves the mouse at a limited speed, aims roughly for the middle of the far
// half and serves by pushing its racket through the waiting ball. It knows nothing a person at
// the screen would not: not the computer's state, not the ball's speed, no physics. Its times
// are real seconds, as a person's are, whatever the game's pace: it is at least as slow to see
// and to move as the pixel-reading mouse player (its reaction time plus the delay of grabbing
// and reading a picture).
#include <deque>

#include "platform/base/math.h"

namespace rf {

class Engine;

struct NoviceSkill {
    double sight_delay = 0.4;        // real seconds from a picture to the bot's answer to it
    double pictures_per_second = 20; // how often it takes a picture, real time
    float pointer_step = 40;         // the farthest the mouse moves in a frame of 1/60 s, window pixels
    float place_spread = 0.12f;      // spread of where it puts the racket for a ball, units
    float tiring = 0.07f;            // the spread grows by this much with each of its hits in a rally
    float aim_spread = 0.9f;         // spread of where it aims across the far half, units
    float behind_end = 0.5f;         // how far behind its end line it stands while it waits and hits
};

class NoviceBot {
public:
    explicit NoviceBot(NoviceSkill skill = {});
    /// Moves the pointer for the coming frame; call before every frame.
    void act(Engine& engine);

private:
    struct Seen {
        double t;
        Vec3 p;
    };
    /// The ball as the bot sees it now (delayed), and the picture one frame before that.
    bool sight(double now, Vec3& seen, Vec3& before, double& gap) const;
    float spread(float sigma);

    NoviceSkill skill_;
    float depth_;                    // where it stands along the table: behind its end line
    std::deque<Seen> pictures_;
    double last_picture_ = -1;       // real time of the newest picture
    unsigned long long ball_id_ = 0;
    enum class Mode { Waiting, Serving, Incoming } mode_ = Mode::Waiting;
    bool behind_ball_ = false;       // serving: the racket stands behind the ball, ready to push
    double still_since_ = -1;        // when the seen ball stopped moving on the player's side
    float error_x_ = 0, aim_x_ = 0;
    int hits_ = 0;                   // its hits in the rally being played
    float sx_ = 640, sy_ = 500;      // the mouse, window pixels
};

}  // namespace rf
