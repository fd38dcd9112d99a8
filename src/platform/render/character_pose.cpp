/*
 * Turns two reaction weights and a time into the coloured primitives of a seated figure.
 * build_skeleton first brings the weights into range, then leans the torso, places the head on it
 * and solves both arms; the order matters because the arm targets hang on the shoulders and the
 * head centre. Drawing and the hand query both go through that skeleton, so they agree on where
 * the hands are. Nothing is kept between calls: the same pose and time give the same figure.
 */
#include "platform/render/character_pose.h"

#include <algorithm>
#include <cmath>

namespace rf {
namespace {

constexpr float kDeg = 3.14159265f / 180.f;
// Figure space: the floor at y = 0, the figure faces +z, its right is +x.
constexpr Vec3 kHipPivot{0, 0.60f, -0.04f};
constexpr float kTorsoLength = 0.52f;
constexpr float kUpperArm = 0.27f, kForearm = 0.25f;
constexpr float kHeadRadius = 0.12f;

const Color kSkin{0.93f, 0.74f, 0.60f, 1};
const Color kHair{0.22f, 0.14f, 0.09f, 1};
const Color kTrousers{0.16f, 0.19f, 0.28f, 1};
const Color kShoe{0.93f, 0.93f, 0.95f, 1};
const Color kSeat{0.62f, 0.16f, 0.14f, 1};
const Color kMetal{0.30f, 0.31f, 0.34f, 1};
const Color kEye{0.08f, 0.07f, 0.07f, 1};

struct Skeleton {
    Quat torso;          // lean of the upper body about the hips
    Quat head;           // the head's turn, on top of the torso's
    Vec3 neck_top, head_centre;
    Vec3 shoulder[2], elbow[2], hand[2];   // [0] left (-x), [1] right (+x)
};

// The resting pose gets whatever weight the reactions leave, so win + lose must not exceed 1 or
// its share turns negative. With win 0.25 and lose 0, a lean of 7 at rest and -9 in victory gives
// 7 * 0.75 - 9 * 0.25 = 3 degrees.
float mixf(float rest, float win, float lose, const CharacterPose& p) {
    return rest * (1 - p.win - p.lose) + win * p.win + lose * p.lose;
}
Vec3 mixv(Vec3 rest, Vec3 win, Vec3 lose, const CharacterPose& p) {
    return rest * (1 - p.win - p.lose) + win * p.win + lose * p.lose;
}

/// Two-bone reach: the elbow bends toward `pole`; an unreachable target is reached for.
void solve_arm(Vec3 shoulder, Vec3 target, Vec3 pole, Vec3& elbow, Vec3& hand) {
    Vec3 to = target - shoulder;
    // Kept just inside what the two bones can span, 0.021 to 0.519, so they always form a real
    // triangle and the division by d below is never by zero.
    float d = std::clamp(to.length(), std::fabs(kUpperArm - kForearm) + 1e-3f, kUpperArm + kForearm - 1e-3f);
    const Vec3 u = to.normalized();
    // Only the part of the pole at right angles to the reach is kept, so bending the elbow leaves
    // the line from shoulder to hand alone. A pole along that line leaves nothing, hence the
    // fallback to straight back.
    Vec3 w = pole - u * dot(pole, u);
    if (w.length() < 1e-4f) w = Vec3{0, 0, -1} - u * dot(Vec3{0, 0, -1}, u);
    w = w.normalized();
    // Law of cosines for the angle at the shoulder. For d = 0.40 it gives cos 0.789 and sin 0.615,
    // which puts the elbow 0.213 along the reach and 0.166 to the side, 0.25 from the hand.
    const float cos_a = std::clamp((kUpperArm * kUpperArm + d * d - kForearm * kForearm) / (2 * kUpperArm * d), -1.f, 1.f);
    const float sin_a = std::sqrt(1 - cos_a * cos_a);
    elbow = shoulder + (u * cos_a + w * sin_a) * kUpperArm;
    hand = shoulder + u * d;
}

Skeleton build_skeleton(const CharacterPose& raw, double time) {
    CharacterPose p = raw;
    const float sum = p.win + p.lose;
    // Both weights can be high while one reaction fades into the other: 1 and 1 become 0.5 and 0.5
    // with no rest share. Sums up to 1 pass unchanged.
    if (sum > 1) {
        p.win /= sum;
        p.lose /= sum;
    }
    const float t = float(time);
    Skeleton s;
    // Leaning forward is a turn about +x that brings +y toward +z.
    const float breathe = std::sin(t * 1.7f) * 1.2f;
    // Breathing is part of the resting value only, so it fades out as a reaction takes over.
    // Positive angles lean forward, negative ones back.
    const float lean = mixf(7 + breathe, -9, 14, p);
    s.torso = Quat::axis_angle({1, 0, 0}, lean * kDeg);
    const float nod = mixf(6, -18, 12, p);
    const float shake = p.lose * 16 * std::sin(t * 5.5f);
    s.head = Quat::axis_angle({0, 1, 0}, shake * kDeg) * Quat::axis_angle({1, 0, 0}, nod * kDeg);
    s.neck_top = kHipPivot + s.torso.rotate({0, kTorsoLength + 0.06f, 0});
    s.head_centre = s.neck_top + (s.torso * s.head).rotate({0, kHeadRadius * 0.92f, 0.01f});

    const float pump = std::sin(t * 10.f) * 0.07f;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.f : 1.f;
        s.shoulder[i] = kHipPivot + s.torso.rotate({side * 0.215f, kTorsoLength - 0.07f, 0});
        const Vec3 rest_target{side * 0.12f, 0.66f, 0.30f};                           // on the thigh
        // At the top of the pump the target is about 0.567 from the shoulder, beyond the arm's
        // reach, so the arm goes nearly straight; at the bottom it is about 0.445 away and the
        // elbow bends.
        const Vec3 win_target = s.shoulder[i] + Vec3{side * 0.24f, 0.44f + pump, 0.06f};  // up in a V
        const Vec3 lose_target = s.head_centre + Vec3{side * 0.10f, 0.07f, -0.01f};       // hands on the head
        const Vec3 target = mixv(rest_target, win_target, lose_target, p);
        const Vec3 pole = mixv({side * 0.5f, 0, -1}, {side, 0, -0.2f}, {side, 0.4f, 0.1f}, p);
        solve_arm(s.shoulder[i], target, pole, s.elbow[i], s.hand[i]);
    }
    return s;
}

FigurePart box(Vec3 centre, Vec3 size, Quat turn, Color c, bool material = false) {
    return {kFigureBox, model_matrix(centre, turn, size), c, material};
}
// Takes radii, while the unit sphere is scaled by its full extents, hence the doubling.
FigurePart ball(Vec3 centre, Vec3 radii, Quat turn, Color c) {
    return {kFigureSphere, model_matrix(centre, turn, radii * 2.f), c, false};
}
/// A cylinder from a to b.
FigurePart segment(Vec3 a, Vec3 b, float radius, Color c, bool material = false) {
    // The unit cylinder stands upright about its centre, so it is moved to the midpoint, its up
    // axis turned along d and its height stretched to the length of d.
    const Vec3 d = b - a;
    return {kFigureCylinder, model_matrix((a + b) * 0.5f, rotation_from_up(d), {radius * 2, d.length(), radius * 2}), c,
            material};
}

}  // namespace

FigureHands figure_hands(const CharacterPose& pose, double time) {
    const Skeleton s = build_skeleton(pose, time);
    return {s.hand[0], s.hand[1], s.head_centre};
}

std::vector<FigurePart> pose_figure(const CharacterPose& pose, double time) {
    const Skeleton s = build_skeleton(pose, time);
    std::vector<FigurePart> parts;
    // The figure has 31 parts, so the vector never grows while it is filled.
    parts.reserve(40);
    const Quat none = Quat::identity();
    const Color shirt = Color::white();

    // The stool.
    parts.push_back(box({0, 0.49f, -0.04f}, {0.50f, 0.06f, 0.44f}, none, kSeat));
    for (float x : {-0.2f, 0.2f})
        for (float z : {-0.21f, 0.13f}) parts.push_back(segment({x, 0, z}, {x, 0.46f, z}, 0.022f, kMetal));

    // Legs: thighs forward along the seat, shins down to the floor.
    for (float side : {-1.f, 1.f}) {
        // The legs are fixed numbers and take nothing from the skeleton, so the feet stay put in
        // every pose. The shoe box is centred at half its height, which sets its sole at y = 0.
        const Vec3 hip{side * 0.10f, 0.59f, 0.0f}, knee{side * 0.12f, 0.58f, 0.40f}, ankle{side * 0.13f, 0.09f, 0.44f};
        parts.push_back(segment(hip, knee, 0.075f, kTrousers));
        parts.push_back(ball(knee, {0.075f, 0.075f, 0.075f}, none, kTrousers));
        parts.push_back(segment(knee, ankle, 0.058f, kTrousers));
        parts.push_back(box({side * 0.13f, 0.045f, 0.49f}, {0.11f, 0.09f, 0.24f}, none, kShoe));
    }
    parts.push_back(box(kHipPivot + Vec3{0, 0, 0.03f}, {0.36f, 0.16f, 0.28f}, none, kTrousers));

    // Upper body, turned by the lean about the hips.
    parts.push_back(box(kHipPivot + s.torso.rotate({0, kTorsoLength * 0.5f, 0}), {0.40f, kTorsoLength, 0.23f}, s.torso, shirt, true));
    // Starts 0.02 below the top of the torso box so that no gap shows between the two.
    parts.push_back(segment(kHipPivot + s.torso.rotate({0, kTorsoLength - 0.02f, 0}), s.neck_top, 0.05f, kSkin));

    // Head, hair and eyes.
    const Quat head_turn = s.torso * s.head;
    parts.push_back(ball(s.head_centre, {kHeadRadius, kHeadRadius * 1.08f, kHeadRadius}, head_turn, kSkin));
    // Slightly larger than the head but shifted up and back: its front reaches z = 0.105 where the
    // face reaches 0.12, so the face stays uncovered.
    parts.push_back(ball(s.head_centre + head_turn.rotate({0, 0.035f, -0.02f}), {0.128f, 0.115f, 0.125f}, head_turn, kHair));
    for (float side : {-1.f, 1.f})
        parts.push_back(ball(s.head_centre + head_turn.rotate({side * 0.042f, 0.01f, 0.112f}), {0.017f, 0.02f, 0.01f}, head_turn, kEye));
    parts.push_back(ball(s.head_centre + head_turn.rotate({0, -0.025f, 0.12f}), {0.02f, 0.025f, 0.02f}, head_turn, kSkin));

    // Arms: sleeves to the elbow, then bare forearms and hands.
    for (int i = 0; i < 2; ++i) {
        parts.push_back(ball(s.shoulder[i], {0.062f, 0.062f, 0.062f}, s.torso, shirt));
        // ball() leaves this flag false, so it is set on the shoulder just added, before the next
        // part is pushed.
        parts.back().takes_material = true;
        parts.push_back(segment(s.shoulder[i], s.elbow[i], 0.055f, shirt, true));
        parts.push_back(ball(s.elbow[i], {0.045f, 0.045f, 0.045f}, none, kSkin));
        parts.push_back(segment(s.elbow[i], s.hand[i], 0.042f, kSkin));
        parts.push_back(ball(s.hand[i], {0.05f, 0.055f, 0.05f}, none, kSkin));
    }
    return parts;
}

}  // namespace rf
