#pragma once
// The player's racket is drawn leaning into its stroke: the drawn face turns about the upright
// toward the side the racket is swinging to, and eases back once the swing stops. Only the
// picture turns: it sits on a child of the paddle, and the paddle's own body, whose turn
// decides every hit, is left as it is.
#include "platform/engine/component.h"

namespace rf {

class StrokeLean : public Component {
public:
    float degrees_per_unit = 40;   // lean per unit the racket leads its trailing place by
    float max_degrees = 20;
    float trail_rate = 8;          // per second of game time: how fast the trailing place follows

    void start() override;
    void late_update() override;
    float lean_degrees() const { return lean_; }

private:
    float trail_x_ = 0;
    float lean_ = 0;
};

}  // namespace rf
