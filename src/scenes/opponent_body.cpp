/*
 * Each call poses the figure from scratch: it stands beside the hand at rest height, shifts
 * vertically if the hand is too far off, then has its elbow solved and both arm segments laid.
 * Each stage needs the shoulder left by the one before. Height restarts from rest_position, so a
 * crouch doesn't build up.
 */
#include "scenes/opponent_body.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/object.h"
#include "platform/engine/renderable.h"
#include "platform/base/portable_math.h"

namespace rf {
namespace {

/// The turn that carries +y onto `to`.
Quat turn_up_to(Vec3 to) {
    const Vec3 t = to.normalized();
    const float c = std::clamp(t.y, -1.f, 1.f);
    // Near straight up or down the cross product shrinks to nothing and gives no usable axis.
    if (c > 0.99999f) return Quat::identity();
    if (c < -0.99999f) return Quat::axis_angle({1, 0, 0}, 3.14159265f);
    return Quat::axis_angle(cross({0, 1, 0}, t), portable::acos(c));
}

/// Lays a unit cylinder from a to b.
void lay(GameObject& limb, Vec3 a, Vec3 b, float radius) {
    limb.set_position((a + b) * 0.5f);
    limb.set_rotation(turn_up_to(b - a));
    if (auto* look = limb.get<MeshRenderer>()) look->size = {radius * 2, (b - a).length(), radius * 2};
}

}  // namespace

ArmBend bend_arm(Vec3 shoulder, Vec3 hand, Vec3 pole, float upper_length, float fore_length) {
    const Vec3 to = hand - shoulder;
    // The small margin keeps d above zero when both lengths are equal, since d is a divisor below.
    const float d = std::clamp(to.length(), std::fabs(upper_length - fore_length) + 1e-4f, upper_length + fore_length);
    const Vec3 u = to.length() > 1e-6f ? to.normalized() : Vec3{0, -1, 0};
    Vec3 w = pole - u * dot(pole, u);
    if (w.length() < 1e-5f) w = Vec3{0, -1, 0} - u * u.y;
    w = w.normalized();
    // Law of cosines at the shoulder: lengths 3 and 4 with d 5 give 0.6, so the elbow sits 1.8
    // along the line and 2.4 out from it.
    const float cos_a = std::clamp((upper_length * upper_length + d * d - fore_length * fore_length) / (2 * upper_length * d), -1.f, 1.f);
    const float sin_a = std::sqrt(1 - cos_a * cos_a);
    return {shoulder + (u * cos_a + w * sin_a) * upper_length, shoulder + u * d};
}

void OpponentBody::late_update() {
    if (!hand || !upper_arm || !forearm) return;
    GameObject& figure = object();
    const Vec3 grip = hand->position();
    // Step sideways with the racket; crouch or rise only as far as the hand needs.
    Vec3 place{grip.x + side_offset.x, rest_position.y, rest_position.z};
    figure.set_position(place);
    Vec3 shoulder = figure.transform_point(shoulder_local);
    const Vec3 to = grip - shoulder;
    const float reach = (upper_length + fore_length) * 0.97f;
    if (to.length() > reach) {
        const float dz = std::fabs(to.z);
        const float across = std::sqrt(std::max(reach * reach - dz * dz, 0.f));
        // With reach 5 and a depth gap of 3, across is 4: a hand 6 above lifts the figure by 2,
        // one 6 below lowers it by 2.
        const float dy = to.y > 0 ? std::max(to.y - across, 0.f) : std::min(to.y + across, 0.f);
        place.y += dy;
        figure.set_position(place);
        shoulder = figure.transform_point(shoulder_local);
    }
        // The elbow drops and points away from the body.
    Vec3 outward = shoulder - figure.position();
    outward.y = 0;
    const ArmBend arm = bend_arm(shoulder, grip, outward.normalized() + Vec3{0, -1, 0}, upper_length, fore_length);
    lay(*upper_arm, shoulder, arm.elbow, arm_radius);
    lay(*forearm, arm.elbow, arm.hand, arm_radius * 0.85f);
    if (elbow) elbow->set_position(arm.elbow);
}

}  // namespace rf
