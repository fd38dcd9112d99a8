#pragma once
// One look at the screen: when it was taken, what was found in it, and where the player's own
// hand (the pointer and its button) was at that moment.
#include <optional>

#include "picture.h"

namespace mouse_player {

struct Sight {
    double t = 0;                 // seconds since the player started
    int width = 0, height = 0;    // the picture's size
    std::optional<Blob> ball;
    std::optional<Blob> racket;
    Buttons buttons;
    float pointer_x = 0, pointer_y = 0;
    bool pressed = false;
};

/// What the ball's picture does over a short stretch of sights: its place, its size and
/// how both change. The size stands for nearness: a ball twice as far looks half as big.
struct BallMotion {
    double t = 0;            // the last sight of the stretch
    float x = 0, y = 0, r = 0;
    float vx = 0, vy = 0;    // pixels per second
    // The sideways place in ball radii, (x - middle) / r, which changes at a steady rate while
    // the ball flies straight, and its rate; and 1 / r (proportional to the distance) and its rate.
    float lateral = 0, lateral_rate = 0;
    float inverse_r = 0, inverse_r_rate = 0;
    bool still = false;      // it has not moved by more than 2 pixels over the stretch
};

}  // namespace mouse_player
