#pragma once
// The player's racket turns see-through while the ball is behind it as the camera sees it, so
// the racket never hides the ball (the ball waiting to be served sits right behind it). The
// racket's own look fades, and what it carries (its logo) nearly vanishes: seen through the
// logo's ring, the waiting ball looked like the design's own centre.
#include "platform/engine/component.h"

namespace rf {
class GameObject;

class SeeThroughRacket : public Component {
public:
    GameObject* ball = nullptr;
    float see_through_alpha = 0.35f;     // the racket's face and handle
    float carried_alpha = 0.08f;         // its logo and whatever else hangs on it
    float ball_radius = 0;
    float racket_half_width = 0;          // of the racket's face
    float racket_half_height = 0;

    void late_update() override;
};

}  // namespace rf
