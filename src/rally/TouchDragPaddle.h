#pragma once
// Moves the player's paddle under the finger (or the mouse): a ray from the main camera to a
// depth surface sets how far along the table the paddle stands, a second ray to a guide
// collider at the paddle's depth sets its sideways place. The paddle's height never changes.
//
// The rays leave from the camera's rest pose (where it stood when the match began), not from
// wherever the following camera has drifted: a finger held still then holds the paddle still,
// and the paddle moves one to one with the finger on the screen. The paddle stays on the
// player's side: never past the net, nor far behind the end or beside the table.
#include <cstdint>
#include <optional>

#include "platform/engine/body.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"

namespace rf {
class GameObject;
}
class GameController;

class TouchDragPaddle : public rf::Component {
public:
    void check_wiring(rf::Wiring& wiring) const override;
    /// How far both rays reach (world units).
    static constexpr float kRayLength = 100;

    GameController* gc_ = nullptr;
    rf::GameObject* x_pos_collider = nullptr;   // guide collider, kept at the paddle's depth
    float offsetz = 0;                           // from the depth hit point back to the paddle
    rf::GameObject* paddle = nullptr;
    std::uint32_t mask_z = 0;                    // layers the depth ray can hit
    std::uint32_t mask_x = 0;                    // layers the sideways ray can hit
    // Where the paddle may stand (scene values): between minZ (behind the player's end) and
    // maxZ (short of the net), and within +-maxX across.
    float minZ = -1e9f;
    float maxZ = 1e9f;
    float maxX = 1e9f;

private:
    rf::Ray ray_z;
    rf::Ray ray_x;
    std::optional<rf::RaycastHit> ray_castz;
    std::optional<rf::RaycastHit> ray_castx;
    rf::Vec3 restPosition;                       // the camera's pose when the match began
    rf::Quat restRotation;

public:
    /// The ray the control casts for a pointer at window pixel (x, y) of a width x height window.
    rf::Ray RayThrough(const rf::Camera& camera, float x, float y, float width, float height) const {
        return camera.screen_point_to_ray_from(restPosition, restRotation, x, y, width, height);
    }

    void start() override;
    void update() override;

private:
    rf::Ray PointerRay(const rf::Camera& camera) const;
    void KeepOnOwnSide();
};
