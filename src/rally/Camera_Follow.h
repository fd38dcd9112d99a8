#pragma once
// The match camera: drifts sideways after the player's paddle, holds the score texts the net
// writes, and reloads the match scene on the R key (a development key, see the match scene).
#include <string>

#include "platform/engine/component.h"

namespace rf {
class GameObject;
}

class Camera_Follow : public rf::Component {
public:
    void check_wiring(rf::Wiring& wiring) const override;
    /// The camera follows only while the paddle's x is strictly within +-this.
    static constexpr float kFollowBand = 3;

    float speed = 2;                // share per second of the remaining sideways distance
    rf::GameObject* bat = nullptr;
    static std::string userPoints;
    static std::string aiPoints;
    /// The R key reloads the match: a development aid that builds for players switch off.
    bool reloadOnR = true;

    void start() override;
    void update() override;
};
