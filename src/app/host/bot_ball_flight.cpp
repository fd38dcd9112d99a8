#include "app/host/bot_ball_flight.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "scenes/match_scene_tuning.h"

namespace rf::bot {
namespace {

namespace T = match_tuning;
constexpr double kStep = Engine::kFixedStep;
constexpr float kGravity = -Engine::kGravity.y;
const float kBounce = T::ball.restitution * T::table.restitution;
const float kDrag = std::exp(-T::ball.damping * float(kStep));

bool over_table(Vec3 p) { return std::fabs(p.x) <= T::table.half_width && std::fabs(p.z) <= T::table.half_length; }

/// One step of the ball; true when it bounced on the table.
bool advance(Vec3& p, Vec3& v) {
    v.y -= kGravity * float(kStep);
    v *= kDrag;
    p += v * float(kStep);
    const float floor = T::table.top + T::ball.radius;
    if (p.y < floor && v.y < 0 && over_table(p) && p.y > floor - 0.1f) {
        p.y = floor;
        v.y = -v.y * kBounce;
        return true;
    }
    return false;
}

}  // namespace

std::vector<FlightSample> predict_flight(Vec3 p, Vec3 v, double horizon) {
    std::vector<FlightSample> out;
    out.reserve(std::size_t(horizon / kStep) + 1);
    FlightSample s{0, p, v, 0, 0};
    for (double t = 0; t <= horizon; t += kStep) {
        if (advance(s.p, s.v)) (s.p.z < 0 ? s.player_bounces : s.computer_bounces) += 1;
        s.t = t + kStep;
        out.push_back(s);
        if (s.p.y < T::table.top - 0.3f) break;
    }
    return out;
}

ShotPath predict_shot(Vec3 p, Vec3 v) {
    ShotPath path;
    const float net_top = T::table.top + T::table.net_height;
    const float surface = T::table.top + T::ball.radius;
    for (double t = 0; t < 3; t += kStep) {
        const float z_before = p.z;
        v.y -= kGravity * float(kStep);
        v *= kDrag;
        p += v * float(kStep);
        if ((z_before < 0) != (p.z < 0) && !path.crosses_net) {
            path.crosses_net = true;
            path.net_clearance = p.y - T::ball.radius - net_top;
        }
        // Where it comes down to the table's height, on the table or beside it.
        if (p.y <= surface && v.y < 0) {
            path.lands_on_table = over_table(p);
            path.landing = p;
            path.seconds = t + kStep;
            return path;
        }
    }
    path.landing = p;
    path.seconds = 3;
    return path;
}

}  // namespace rf::bot
