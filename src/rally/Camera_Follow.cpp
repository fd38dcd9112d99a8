/*
 * Each frame moves the camera a share of the way to the paddle's x, leaving height and depth
 * alone, and stays put while the paddle is outside the band. The score strings are static and
 * outlive the scene, so start resets them.
 */
#include "rally/Camera_Follow.h"

#include <algorithm>

#include "common/game_names.h"
#include "platform/engine/engine.h"

std::string Camera_Follow::userPoints = "0";
std::string Camera_Follow::aiPoints = "0";

void Camera_Follow::start() {
    // Assigned as strings, not literals: GCC 12's optimiser warns falsely on literal assignment.
    userPoints = std::string("0");
    aiPoints = std::string("0");
}

void Camera_Follow::update() {
    if (bat) {
        const float x = bat->position().x;
        if (x > -kFollowBand && x < kFollowBand) {
            const rf::Vec3 pos = object().position();
            // Held to 1 so that a long frame cannot overshoot the paddle.
            const float share = std::min(1.f, engine().delta_time() * speed);
            object().set_position(rf::lerp(pos, {x, pos.y, pos.z}, share));
        }
    }
    if (reloadOnR && engine().input().key_down("R")) engine().load_scene(game_names::match_scene_name);
}

void Camera_Follow::check_wiring(rf::Wiring& wiring) const {
    wiring.require(bat, "Camera_Follow.bat");
}
