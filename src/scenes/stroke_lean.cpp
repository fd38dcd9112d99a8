#include "scenes/stroke_lean.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace rf {

void StrokeLean::start() {
    if (const GameObject* racket = object().parent()) trail_x_ = racket->position().x;
}

void StrokeLean::late_update() {
    const GameObject* racket = object().parent();
    if (!racket) return;
    // Game time: a paused match holds the lean where it is.
    const float dt = engine().delta_time();
    const float x = racket->position().x;
    trail_x_ += (x - trail_x_) * std::min(1.f, trail_rate * dt);
    lean_ = std::clamp((x - trail_x_) * degrees_per_unit, -max_degrees, max_degrees);
    // Turned about its own upright, a positive angle brings the face round toward +x.
    object().set_local_rotation(Quat::euler_deg(0, lean_, 0));
}

}  // namespace rf
