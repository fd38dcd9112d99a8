#pragma once
// Marks that make the rally easy to follow, on the ball's object: where the ball last bounced
// on the table (a bright disc that fades, so its depth reads at a glance), and a short bright
// burst where a racket hits it. Both are only drawn; they fade in game time, so a pause holds
// them.
#include <memory>

#include "platform/engine/component.h"
#include "platform/base/math.h"

namespace rf {
class GameObject;
struct Material;
}  // namespace rf
class PingPong_Ball;

class RallyMarks : public rf::Component {
public:
    rf::GameObject* landing_mark = nullptr;   // a flat disc lying on the table
    rf::GameObject* burst = nullptr;          // a flat disc facing the player that swells and fades
    float table_top = 0;                      // where the mark lies
    float mark_alpha = 0.85f;
    double mark_seconds = 0.9;                // game time it takes to fade
    float burst_alpha = 0.7f;
    float burst_from = 0.2f, burst_to = 0.8f;  // its diameter, units
    double burst_seconds = 0.22;

    void start() override;
    void update() override;
    void on_collision_enter(const rf::Collision& collision) override;
    void check_wiring(rf::Wiring& wiring) const override;

private:
    static void Fade(rf::GameObject* o, float alpha);

    PingPong_Ball* ball_ = nullptr;
    bool last_turn_ = false;
    double mark_age_ = -1, burst_age_ = -1;
};
