/*
 * While the pointer is held, update casts a depth ray, moves the guide collider to the resulting
 * depth, then casts the sideways ray. Both rays come from PointerRay, which uses the camera pose
 * saved by start. KeepOnOwnSide runs last and limits whatever the casts produced.
 */
#include "rally/TouchDragPaddle.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "rally/GameController.h"

void TouchDragPaddle::start() {
    if (const rf::Camera* camera = engine().main_camera()) {
        restPosition = camera->object().position();
        restRotation = camera->object().rotation();
    }
}

rf::Ray TouchDragPaddle::PointerRay(const rf::Camera& camera) const {
    const rf::Engine& e = engine();
    const auto& pointer = e.input().pointer();
    const auto& screen = e.app().device;
    // A screen size of zero or less falls back to 1280 x 720, so the ray is never computed from an
    // empty window.
    const float width = screen.screen_width > 0 ? float(screen.screen_width) : 1280.f;
    const float height = screen.screen_height > 0 ? float(screen.screen_height) : 720.f;
    return RayThrough(camera, pointer.x, pointer.y, width, height);
}

void TouchDragPaddle::update() {
    rf::Engine& e = engine();
    // A null gc_ counts as a game still running.
    if ((gc_ && gc_->game_over) || e.time_scale() == 0 || !e.input().pointer().held) return;
    const rf::Camera* camera = e.main_camera();
    if (!paddle || !camera) return;

    ray_z = PointerRay(*camera);
    ray_castz = e.raycast(ray_z.origin, ray_z.direction, kRayLength, mask_z);
    if (ray_castz) {
        const rf::Vec3 p = paddle->position();
        // A hit at z = -3 with offsetz 0.5 puts the paddle at -3.5; a miss keeps the old depth.
        paddle->set_position({p.x, p.y, ray_castz->point.z - offsetz});
    }

    if (x_pos_collider) {
        const rf::Vec3 g = x_pos_collider->position();
        x_pos_collider->set_position({g.x, g.y, paddle->position().z});
    }

    ray_x = PointerRay(*camera);
    ray_castx = e.raycast(ray_x.origin, ray_x.direction, kRayLength, mask_x);
    if (ray_castx) {
        const rf::Vec3 p = paddle->position();
        paddle->set_position({ray_castx->point.x, p.y, p.z});
    }
    KeepOnOwnSide();
}

void TouchDragPaddle::KeepOnOwnSide() {
    // A paddle past the net could reach the ball that waits for the computer's serve.
    const rf::Vec3 p = paddle->position();
    // std::clamp requires minZ <= maxZ and maxX >= 0. With maxX = 2, x = 2.6 becomes 2.
    const rf::Vec3 kept{std::clamp(p.x, -maxX, maxX), p.y, std::clamp(p.z, minZ, maxZ)};
    if (kept.x != p.x || kept.z != p.z) paddle->set_position(kept);
    if (x_pos_collider) {
        const rf::Vec3 g = x_pos_collider->position();
        // The clamp may have changed the depth since update placed the guide, so it is aligned
        // again.
        if (g.z != kept.z) x_pos_collider->set_position({g.x, g.y, kept.z});
    }
}

void TouchDragPaddle::check_wiring(rf::Wiring& wiring) const {
    wiring.require(gc_, "TouchDragPaddle.gc_");
    wiring.require(paddle, "TouchDragPaddle.paddle");
    wiring.require(x_pos_collider, "TouchDragPaddle.x_pos_collider");
}
