#pragma once
// How the player's paddle hits the ball, as one pure rule: the paddle stops the ball, then
// pushes it along its face, across its face by the swing, and up (a low ball more). The paddle
// applies it, and whoever predicts a hit (a bot) calls the same function.
#include <algorithm>

#include "platform/base/math.h"

namespace rally {

struct PlayerHitRule {
    static constexpr float kMaxSwing = 1.1f;      // the sideways factor is held within +-this
    static constexpr float kHitForward = 15;      // impulse along the paddle's forward direction
    static constexpr float kHitSideways = 7;      // impulse per unit of swing along the paddle's right
    static constexpr float kLowBall = 1.68f;      // a ball below this height is lifted more
    static constexpr float kLiftLow = 1.6f;
    static constexpr float kLiftHigh = 1.2f;
};

/// The three impulses of one hit, in the order the paddle applies them to the stopped ball.
struct PlayerHitImpulses {
    rf::Vec3 forward, sideways, lift;
    rf::Vec3 total() const { return forward + sideways + lift; }
};

/// The swing factor of a hit: the paddle's recent sideways movement, held within its limits.
inline float player_hit_swing(float sideways_movement) {
    return std::clamp(sideways_movement, -PlayerHitRule::kMaxSwing, PlayerHitRule::kMaxSwing);
}

/// The hit of a paddle facing `forward` with its face's right `right`, on a ball at height
/// `ball_y`, with the swing factor `swing` (already held within its limits).
inline PlayerHitImpulses player_hit(rf::Vec3 forward, rf::Vec3 right, float ball_y, float swing) {
    using R = PlayerHitRule;
    return {forward * R::kHitForward, right * (swing * R::kHitSideways),
            {0, ball_y < R::kLowBall ? R::kLiftLow : R::kLiftHigh, 0}};
}

}  // namespace rally
