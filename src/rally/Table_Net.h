#pragma once
// The net: a trigger volume across the middle of the table. A ball that touches it after a
// paddle hit is the hitter's fault: the opponent scores at once, the ball is knocked back
// toward the hitter's half, and a second later it is set up for the next serve.
#include "platform/engine/component.h"

namespace rf {
class GameObject;
}
class Human_Player;
class AI_Player;

class Table_Net : public rf::Component {
public:
    void check_wiring(rf::Wiring& wiring) const override;
    /// Seconds of game time from a fault to the reset of the ball.
    static constexpr double kResetDelay = 1;
    /// Knock-back impulse of a fault.
    static constexpr float kKnockBack = 5;

private:
    bool getCollision = true;       // false from a fault until the ball has been reset

public:
    Human_Player* userBatScript = nullptr;
    AI_Player* aiBatScript = nullptr;

    rf::Sequence ResetThings(rf::GameObject* other);
    /// Whether the net takes a touch now (false while a fault cools down).
    bool accepting() const { return getCollision; }

    void on_trigger_enter(rf::GameObject& other) override;
};
