/*
 * Each late update intersects the eye-to-ball line with the racket's plane and fades the racket if
 * the crossing falls on its face. Alpha is written in both cases, so the racket turns opaque again
 * by itself.
 */
#include "scenes/see_through_racket.h"

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderable.h"

namespace rf {
namespace {
// The first alpha applies to the top object alone; all its descendants get the second.
void fade(GameObject& o, float alpha, float children_alpha) {
    if (auto* look = o.get<MeshRenderer>(); look && look->material) look->material->color.a = alpha;
    for (GameObject* child : o.children()) fade(*child, children_alpha, children_alpha);
}
}  // namespace

void SeeThroughRacket::late_update() {
    const Camera* camera = engine().main_camera();
    if (!ball || !camera) return;
    const Vec3 eye = camera->object().position();
    const Vec3 racket = object().position();
    const Vec3 to_ball = ball->position() - eye;
    const Vec3 to_racket = racket - eye;
    // Where the line of sight to the ball crosses the racket's plane (facing the camera enough
    // for this), measured in the racket's own axes.
    bool hidden = false;
    const Vec3 normal = object().forward();
    const float along = dot(to_ball, normal);
    // Squared distances suffice for comparing. A line nearly parallel to the plane is left out, as
    // `along` is the divisor below.
    if (dot(to_ball, to_ball) > dot(to_racket, to_racket) && std::fabs(along) > 1e-6f) {
        const float t = dot(to_racket, normal) / along;
        if (t > 0 && t < 1) {
            const Vec3 crossing = eye + to_ball * t - racket;
            // The ball's radius widens the face, so a partly covered ball counts too.
            hidden = std::fabs(dot(crossing, object().right())) < racket_half_width + ball_radius &&
                     std::fabs(dot(crossing, object().up())) < racket_half_height + ball_radius;
        }
    }
    if (hidden)
        fade(object(), see_through_alpha, carried_alpha);
    else
        fade(object(), 1.f, 1.f);
}

}  // namespace rf
