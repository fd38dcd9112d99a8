#pragma once
// Fits the ball's picture over the sights of a short stretch of time (least squares on a
// straight line in time), as an eye judges where a ball is going from the last moments of it.
#include <deque>
#include <optional>

#include "sight.h"

namespace mouse_player {

/// The ball's motion over the sights of `history` taken in (until - span, until]; none unless
/// the ball was seen in at least `min_sights` of them, and in the last one.
std::optional<BallMotion> ball_motion(const std::deque<Sight>& history, double until, double span, int min_sights = 3);

}  // namespace mouse_player
