/*
 * Runs the drag control's placing backwards: a forward model turns a pixel into the paddle's x and
 * z, and Newton steps shift the pixel until both match the wanted place. The caller's pointer is
 * both the first guess and the result, so a nearby old answer needs little correction. After at
 * most six rounds the latest pixel is handed back, even if it is not exact.
 */
#include "app/host/bot_pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "rally/TouchDragPaddle.h"
#include "scenes/match_scene_tuning.h"

namespace rf {

void pointer_window(const Engine& e, float& w, float& h) {
    const auto& device = e.app().device;
    w = device.screen_width > 0 ? float(device.screen_width) : 1280.f;
    h = device.screen_height > 0 ? float(device.screen_height) : 720.f;
}

bool pointer_for_paddle(Engine& e, const TouchDragPaddle& drag, Vec3 want, float& sx, float& sy) {
    namespace T = match_tuning;
    const Camera* camera = e.main_camera();
    if (!camera) return false;
    float w = 0, h = 0;
    pointer_window(e, w, h);
    const float sheet = T::drag.depth_surface_top();

    // Where the drag control would put the paddle for a pointer at (px, py).
    auto place = [&](float px, float py, float& x, float& z) {
        const Ray r = drag.RayThrough(*camera, px, py, w, h);
        // A ray that does not fall cannot meet the sheet ahead, and one without depth cannot meet
        // the guide's face; both divisions below rely on this.
        if (r.direction.y > -1e-4f || std::fabs(r.direction.z) < 1e-4f) return false;
        z = r.origin.z + r.direction.z * (sheet - r.origin.y) / r.direction.y - drag.offsetz;
        const float face = z - T::drag.guide_half_depth;
        x = r.origin.x + r.direction.x * (face - r.origin.z) / r.direction.z;
        return true;
    };
    float px = sx, py = sy;
    for (int i = 0; i < 6; ++i) {
        float x, z, xa, za, xb, zb;
        if (!place(px, py, x, z) || !place(px + 1, py, xa, za) || !place(px, py + 1, xb, zb)) {
            px = w / 2;
            py = h * 0.7f;
            continue;
        }
        const float ex = want.x - x, ez = want.z - z;
        if (std::fabs(ex) < 1e-4f && std::fabs(ez) < 1e-4f) break;
        // Newton step on the 2 x 2 Jacobian of (x, z) by pixel.
        const float a = xa - x, b = xb - x, c = za - z, d = zb - z;
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) break;
        // If a pixel right adds 0.01 to x and a pixel down takes 0.01 from z, being 0.5 short in x
        // moves px by 50.
        px += (d * ex - b * ez) / det;
        py += (-c * ex + a * ez) / det;
        px = std::clamp(px, 0.f, w - 1);
        py = std::clamp(py, 0.f, h - 1);
    }
    sx = px;
    sy = py;
    return true;
}

}  // namespace rf
