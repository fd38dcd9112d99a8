#pragma once
// A test bench for the character's hit animations: the keys A to D raise one of four flags
// for a fixed time.
#include <string>

#include "platform/engine/component.h"

namespace rf {
class Animator;
}

class PlayerControllertest : public rf::Component {
private:
    rf::Animator* myAnim = nullptr;

public:
    float currentTime = 0;          // seconds since the running flag was raised
    float targetTime = 0;           // how long the flag stays raised
    std::string targetParameter;
    bool startTimer = false;

    void SetAnimation(float tarTIme, const std::string& parameter);

    void start() override;
    void update() override;
};
