#pragma once
// The bot's picture of a ball in flight: gravity, air drag and bounces on the table, as the
// match scene's tuning sets them. Good enough to know where a ball will be; the game itself
// always runs the real physics.
#include <vector>

#include "platform/base/math.h"

namespace rf::bot {

struct FlightSample {
    double t = 0;            // seconds of game time from now
    Vec3 p, v;               // the ball's centre and velocity
    int player_bounces = 0;  // bounces so far on the player's half
    int computer_bounces = 0;
};

/// Where the ball will be over the next `horizon` seconds, one sample per physics step. Ends
/// early when the ball falls below the table's height off the table.
std::vector<FlightSample> predict_flight(Vec3 p, Vec3 v, double horizon);

/// Where a shot goes until it comes down to the table's height.
struct ShotPath {
    float net_clearance = 0;   // gap between the ball and the top of the net as it crosses z = 0
    bool crosses_net = false;
    bool lands_on_table = false;
    Vec3 landing;              // where it comes down to the table's height, on it or beside it
    double seconds = 0;        // from the hit to the landing
};
ShotPath predict_shot(Vec3 p, Vec3 v);

}  // namespace rf::bot
