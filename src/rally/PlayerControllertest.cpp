/*
 * Keys A to D each raise an animation flag through SetAnimation, which also restarts the timer;
 * update then adds up frame time and lowers the flag once 0.6 s have passed.
 */
#include "rally/PlayerControllertest.h"

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"

namespace {
constexpr float kHitSeconds = 0.6f;
}

void PlayerControllertest::start() { myAnim = object().get<rf::Animator>(); }

void PlayerControllertest::update() {
    if (startTimer) {
        currentTime += engine().delta_time();
        if (currentTime >= targetTime) {
            if (myAnim) myAnim->set_bool(targetParameter, false);
            startTimer = false;
        }
        // Keys are not read while the timer runs, so a hit cannot be restarted or replaced
        // halfway.
        return;
    }
    const rf::Input& input = engine().input();
    if (input.key_down("A")) SetAnimation(kHitSeconds, "HitRight");
    if (input.key_down("B")) SetAnimation(kHitSeconds, "HitLeft");
    if (input.key_down("C")) SetAnimation(kHitSeconds, "HitHighRight");
    if (input.key_down("D")) SetAnimation(kHitSeconds, "HitHighLeft");
}

void PlayerControllertest::SetAnimation(float tarTIme, const std::string& parameter) {
    startTimer = true;
    currentTime = 0;
    targetTime = tarTIme;
    targetParameter = parameter;
    if (myAnim) myAnim->set_bool(parameter, true);
}
