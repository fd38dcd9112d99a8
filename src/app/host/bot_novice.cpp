#include "app/host/bot_novice.h"

#include <algorithm>
#include <cmath>

#include "app/host/bot_pointer.h"
#include "common/game_names.h"
#include "platform/base/random.h"
#include "platform/engine/engine.h"
#include "rally/GameController.h"
#include "rally/TouchDragPaddle.h"
#include "scenes/match_scene_tuning.h"

namespace rf {
namespace {

namespace T = match_tuning;

constexpr float kStill = 0.05f;          // units per second: a picture that moves less stands still
constexpr double kLookAtServe = 0.3;     // seconds it looks at its waiting ball before serving
constexpr float kBackOff = 0.4f;         // how far behind the ball it starts its serve
constexpr float kPushThrough = 0.3f;     // how far past the ball it pushes
constexpr float kReady = 0.05f;          // close enough to the place it wants, units
constexpr float kComing = 0.5f;          // units per second toward it: a ball on its way
// Its aim: a swing across the ball sends it sideways. It learned roughly how much, and that a
// big swing sends the ball wide: under one unit of swing per unit the ball should go across,
// swung over the last fifth of a second.
constexpr float kSwingPerUnit = 0.8f;
constexpr float kLongestSwing = 2.0f;
constexpr double kSwingSeconds = 0.2;   // real seconds
constexpr float kHomeDrift = 0.5f;       // share of the way home it heads for between balls

}  // namespace

NoviceBot::NoviceBot(NoviceSkill skill) : skill_(skill), depth_(-T::table.half_length - skill.behind_end) {}

float NoviceBot::spread(float sigma) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) sum += random().range(-1.f, 1.f);
    return sum * sigma;
}

bool NoviceBot::sight(double now, Vec3& seen, Vec3& before, double& gap) const {
    // The newest picture at least sight_delay old, and the one before it.
    const double at = now - skill_.sight_delay;
    for (std::size_t i = pictures_.size(); i-- > 1;) {
        if (pictures_[i].t <= at + 1e-9) {
            seen = pictures_[i].p;
            before = pictures_[i - 1].p;
            gap = pictures_[i].t - pictures_[i - 1].t;
            return gap > 0;
        }
    }
    return false;
}

void NoviceBot::act(Engine& e) {
    Input& input = e.input();
    GameObject* ball = e.find_with_tag(game_names::ball_tag);
    auto* drag = e.find_component<TouchDragPaddle>();
    auto* scoring = e.find_component<GameController>();
    if (!ball || !drag || !drag->paddle || (scoring && scoring->game_over) || e.time_scale() == 0) {
        input.set_pointer_button(false);
        return;
    }
    const double now = e.unscaled_time();
    const Vec3 racket = drag->paddle->position();
    if (ball->id() != ball_id_) {
        // A new match: take hold of the racket where it stands.
        ball_id_ = ball->id();
        pictures_.clear();
        last_picture_ = -1;
        mode_ = Mode::Waiting;
        behind_ball_ = false;
        still_since_ = -1;
        float px = sx_, py = sy_;
        if (pointer_for_paddle(e, *drag, racket, px, py)) sx_ = px, sy_ = py;
    }
    if (last_picture_ < 0 || now - last_picture_ >= 1 / skill_.pictures_per_second - 1e-9) {
        pictures_.push_back({now, ball->position()});
        last_picture_ = now;
    }
    while (pictures_.size() > 2 && pictures_[1].t < now - skill_.sight_delay - 0.2) pictures_.pop_front();

    Vec3 want{0, racket.y, depth_};
    Vec3 seen, before;
    double gap = 0;
    if (sight(now, seen, before, gap)) {
        const Vec3 v = (seen - before) / float(gap);
        const bool still = v.length() < kStill;
        if (still) hits_ = 0;   // a ball waiting for a serve: a new rally
        const float touch_z = seen.z - T::ball.radius - T::user_paddle.half_extents.z;
        if (still && seen.z < 0) {
            // Its own serve: look, step in behind the ball, then push through it.
            if (mode_ != Mode::Serving) {
                mode_ = Mode::Serving;
                still_since_ = now;
                behind_ball_ = false;
            }
            const Vec3 behind{seen.x, racket.y, touch_z - kBackOff};
            if (now - still_since_ < kLookAtServe) want = racket;
            else if (!behind_ball_) {
                want = behind;
                behind_ball_ = std::fabs(racket.x - behind.x) < kReady && std::fabs(racket.z - behind.z) < kReady;
            } else {
                want = {seen.x, racket.y, touch_z + kPushThrough};
            }
        } else if (!still && v.z < -kComing) {
            if (mode_ != Mode::Incoming) {
                // A new ball on its way: its own misjudgement and its own aim for this one.
                // The longer the rally, the less exactly it plays.
                mode_ = Mode::Incoming;
                error_x_ = spread(skill_.place_spread + skill_.tiring * float(hits_));
                hits_ += 1;
                aim_x_ = spread(skill_.aim_spread);
            }
            const float face = depth_ + T::user_paddle.half_extents.z + T::ball.radius;
            if (seen.z <= face) {
                want = racket;   // as far as it can tell, the ball is already at the racket
            } else {
                // A straight line through the last two places it saw.
                const double t_seen = (face - seen.z) / v.z;
                const float x_hit = seen.x + v.x * float(t_seen) + error_x_;
                const double left = std::max(0.0, t_seen - skill_.sight_delay);
                const float swing = std::clamp(kSwingPerUnit * (aim_x_ - x_hit), -kLongestSwing, kLongestSwing);
                const float speed = swing / float(kSwingSeconds);
                want = {x_hit - speed * float(std::min(left, kSwingSeconds)), racket.y, depth_};
            }
        } else {
            if (mode_ == Mode::Incoming || mode_ == Mode::Serving) mode_ = Mode::Waiting;
            want = {racket.x * (1 - kHomeDrift), racket.y, depth_};
        }
    }

    // The mouse goes toward where the racket should be, only so fast.
    float px = sx_, py = sy_;
    if (!pointer_for_paddle(e, *drag, want, px, py)) return;
    const float dx = px - sx_, dy = py - sy_, length = std::hypot(dx, dy);
    if (length > skill_.pointer_step) {
        px = sx_ + dx * skill_.pointer_step / length;
        py = sy_ + dy * skill_.pointer_step / length;
    }
    sx_ = px;
    sy_ = py;
    input.set_pointer(sx_, sy_);
    input.set_pointer_button(true);
}

}  // namespace rf
