#pragma once
// Keeps the match camera looking at one point of the table while it drifts sideways after the
// player's racket, so both ends and the net stay on the screen at every racket position. It
// only turns the camera; where the camera stands is the follower's business.
#include "platform/base/math.h"
#include "platform/engine/component.h"

namespace rf {

class CameraAim : public Component {
public:
    Vec3 target;   // the point the camera looks at

    /// The look rotation from `from` to `to`, upright (no roll).
    static Quat look(Vec3 from, Vec3 to);

    void late_update() override;
};

}  // namespace rf
