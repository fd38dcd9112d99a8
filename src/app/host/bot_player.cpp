#include "app/host/bot_player.h"

#include <algorithm>
#include <cmath>

#include "app/host/bot_ball_flight.h"
#include "app/host/bot_pointer.h"
#include "common/game_names.h"
#include "platform/base/random.h"
#include "platform/engine/body.h"
#include "platform/engine/engine.h"
#include "rally/AI_Player.h"
#include "rally/GameController.h"
#include "rally/Human_Player.h"
#include "rally/PingPong_Ball.h"
#include "rally/TouchDragPaddle.h"
#include "rally/player_hit.h"
#include "scenes/match_scene_tuning.h"

namespace rf {
namespace {

namespace T = match_tuning;

// What the bot knows of the player's paddle: how it hits, read from the paddle itself.
using Paddle = Human_Player;
constexpr float kHitSideways = rally::PlayerHitRule::kHitSideways;
constexpr float kTiltPerUnit = Paddle::kTiltPerUnit;
constexpr float kMaxSwing = rally::PlayerHitRule::kMaxSwing;
constexpr int kSwingFrames = 12;      // frames of 1/60 s a swing takes through the ball
constexpr float kLongestSwing = 2;    // units: no swing starts farther than this from the ball
const float kWidestReach = T::table.half_width + 1;   // the screen shows this far to each side
constexpr float kLagRate = Paddle::kLagRate;

// How the bot plays.
// The paddle's depth range when it meets the ball: from as far inside its end line as the drag
// lets the racket go to a unit behind it.
const float kReachNear = -T::table.half_length + T::drag.paddle_inside_end;
const float kReachFar = -T::table.half_length - 1;
constexpr float kHomeZ = T::user_paddle.start.z;
constexpr double kServePause = 0.6;   // seconds the bot looks at a waiting ball before serving
// A strong bot aims away from the computer's paddle: this share of the table's half-width from
// the middle at first, the attacking share once it has hit kRampHits times in the rally.
constexpr float kCalmShare = 0.5f;
constexpr float kAttackShare = 0.8f;
constexpr float kRampHits = 4;
constexpr float kDodge = 0.65f;       // how far it steps aside from a ball going out
constexpr double kHorizon = 1.6;      // seconds of flight it looks ahead
constexpr std::size_t kCandidateStride = 3;   // physics steps between the places it weighs
constexpr float kNetMargin = 0.03f;   // units: the clearance it wants over the net
constexpr float kEndMargin = 0.2f;    // units: how far inside both ends it wants to land

/// The velocity the paddle gives a ball at `ball` when the paddle stands at x and swings by `d`.
Vec3 hit_velocity(Vec3 ball, float paddle_x, float d) {
    const Quat mount = T::user_paddle_mount();
    const Vec3 forward = mount.rotate({0, 0, 1});
    const Vec3 right = (mount * Quat::euler_deg(0, 0, paddle_x * kTiltPerUnit)).rotate({1, 0, 0});
    return rally::player_hit(forward, right, ball.y, d).total() / T::ball.mass;
}

/// Where to put the paddle for the coming frame so that, going on from there in a straight
/// line to `x` at the impact `frames` frames ahead, the paddle's lagging position trails it by
/// `d` at the impact: the swing that aims the return. `follow` is the lag's share per frame;
/// `step` is the farthest the finger moves the paddle in a frame.
float swing_position(float lagging, float now, float x, float d, int frames, float follow, float step) {
    // This frame's update first draws the lagging position toward where the paddle stands now.
    const float start = lagging + follow * (now - lagging);
    if (frames <= 1) return x;
    auto trail = [&](float from) {
        float lp = start;
        for (int m = 0; m < frames - 1; ++m) lp += follow * (from + (x - from) * float(m) / float(frames - 1) - lp);
        return x - lp;
    };
    // The trail is linear in where the swing starts.
    const float at_x = trail(x), slope = trail(x - 1) - at_x;
    if (std::fabs(slope) < 1e-6f) return x;
    // Never start a swing the finger could not finish in time, nor off the screen's reach.
    const float longest = std::min(kLongestSwing, step * float(frames - 1));
    const float start_x = x - std::clamp((d - at_x) / slope, -longest, longest);
    return std::clamp(start_x, -kWidestReach, kWidestReach);
}

/// How safe a shot is: the smaller of its margins over the net and inside both ends, in units.
/// The sideways margin is the aim's business: going for a line is a choice.
float shot_margin(const bot::ShotPath& s) {
    if (!s.crosses_net || s.landing.z <= 0) return -1;
    return std::min({s.net_clearance - kNetMargin, s.landing.z - kEndMargin, T::table.half_length - kEndMargin - s.landing.z});
}

}  // namespace

struct BotPlayer::SceneRefs {
    GameObject* ball = nullptr;
    ObjectId ball_id = 0;
    PingPong_Ball* ball_script = nullptr;
    Human_Player* user = nullptr;
    AI_Player* ai = nullptr;
    TouchDragPaddle* drag = nullptr;
    GameController* scoring = nullptr;
};

BotPlayer::SceneRefs& BotPlayer::scene(Engine& e) {
    // Looked up again only when the scene changed: object ids are never reused.
    SceneRefs& s = *scene_;
    if (s.ball && e.object_by_id(s.ball_id) == s.ball) return s;
    s = {};
    GameObject* ball = e.find_with_tag(game_names::ball_tag);
    auto* ball_script = ball ? ball->get<PingPong_Ball>() : nullptr;
    auto* user = e.find_component<Human_Player>();
    auto* ai = e.find_component<AI_Player>();
    auto* drag = e.find_component<TouchDragPaddle>();
    if (!ball_script || !user || !ai || !drag) return s;
    s = {ball, ball->id(), ball_script, user, ai, drag, e.find_component<GameController>()};
    return s;
}

BotSkill BotSkill::at(float level) {
    const float s = std::clamp(level, 0.f, 1.f);
    auto mix = [s](float weak, float strong) { return weak + (strong - weak) * s; };
    BotSkill k;
    k.reaction_seconds = mix(0.45f, 0.1f);
    k.placement_error = mix(0.28f, 0.03f);
    k.aim_error = mix(0.7f, 0.3f);
    k.finger_speed = mix(5, 10);
    k.reads_shots = s >= 0.5f;
    return k;
}

BotPlayer::BotPlayer(BotSkill skill) : skill_(skill), scene_(std::make_unique<SceneRefs>()) {}
BotPlayer::~BotPlayer() = default;

float BotPlayer::spread(float sigma) {
    // Roughly normal: the sum of three uniform draws, scaled to the wanted spread.
    float sum = 0;
    for (int i = 0; i < 3; ++i) sum += random().range(-1.f, 1.f);
    return sum * sigma;
}

BotPlayer::Plan BotPlayer::plan_incoming(Engine& e, double now) {
    SceneRefs& s = scene(e);
    Plan plan;
    const Vec3 paddle = s.user->object().position();
    const auto flight = bot::predict_flight(s.ball->position(), s.ball->rigidbody()->velocity(), kHorizon);
    const float half = T::user_paddle.half_extents.z;
    const float reach_y = T::user_paddle.half_extents.y + T::ball.radius - 0.06f;

    const int already = bounced_ ? 1 : 0;
    bool bounces_in = bounced_;
    float best = -1e9f;
    for (std::size_t i = 0; i < flight.size(); i += kCandidateStride) {
        const auto& f = flight[i];
        const int bounces = f.player_bounces + already;
        if (bounces >= 1) bounces_in = true;
        if (bounces != 1 || f.v.z >= 0) continue;
        const float z = f.p.z - T::ball.radius - half;
        if (z > kReachNear || z < kReachFar) continue;
        if (std::fabs(f.p.y - paddle.y) > reach_y) continue;
        // Time enough to get there?
        const float travel = std::hypot(f.p.x - paddle.x, z - paddle.z);
        const double time_left = f.t - std::max(0.0, plan_from_ - now);
        if (travel > skill_.finger_speed * float(time_left) + 0.15f) continue;

        const Vec3 at{f.p.x, f.p.y, f.p.z};
        float d = 0;
        const auto straight = bot::predict_shot(at, hit_velocity(at, f.p.x, 0));
        if (straight.seconds > 0) {
            const float needed_vx = (aim_x_ - f.p.x) / float(straight.seconds);
            d = std::clamp(needed_vx * T::ball.mass / kHitSideways, -kMaxSwing, kMaxSwing);
        }
        const float margin = shot_margin(bot::predict_shot(at, hit_velocity(at, f.p.x, d)));
        const float score = skill_.reads_shots ? margin : -float(f.t);   // a weak bot takes the first chance
        if (score > best) {
            best = score;
            plan.valid = true;
            plan.impact_time = now + f.t;
            plan.x = f.p.x;
            plan.z = z;
            plan.swing = d;
        }
    }
    if (!bounces_in && skill_.reads_shots) {
        // Going out: step aside where it crosses the paddle's depth.
        for (const auto& f : flight)
            if (f.p.z <= paddle.z + half + T::ball.radius) {
                plan.valid = true;
                plan.dodge = true;
                plan.x = f.p.x + (f.p.x > paddle.x ? -kDodge : kDodge);
                plan.z = paddle.z;
                plan.impact_time = now + f.t;
                return plan;
            }
    }
    plan.x += error_x_;
    plan.z += error_z_;
    return plan;
}

Vec3 BotPlayer::wanted_paddle(Engine& e, double now, double dt) {
    SceneRefs& s = scene(e);
    const Vec3 paddle = s.user->object().position();
    const Vec3 home{0, paddle.y, kHomeZ};
    const bool live = s.ball_script->reset;
    const bool player_turn = !AI_Player::move;

    // Waiting for the player's serve: look, then step up behind the ball and through it.
    if (!live && !s.ball_script->ai_serve && s.user->firstServe && player_turn) {
        incoming_ = false;
        if (serve_seen_ < 0) serve_seen_ = now;
        const Vec3 b = s.ball->position();
        const float touch_z = b.z - T::ball.radius - T::user_paddle.half_extents.z + 0.03f;
        if (now - serve_seen_ < kServePause) return {b.x, paddle.y, touch_z - 0.35f};
        return {b.x, paddle.y, touch_z};
    }
    serve_seen_ = -1;

    const Vec3 ball_velocity = s.ball->rigidbody()->velocity();
    const bool coming = live && player_turn && ball_velocity.z < 0;
    if (coming && incoming_ && s.ball->position().z < 0 && last_vy_ < 0 && ball_velocity.y > 0) bounced_ = true;
    last_vy_ = ball_velocity.y;
    if (coming && !incoming_) {
        bounced_ = false;
        // A new ball from the computer: the bot sees it only after its reaction time, and each
        // ball gets its own misjudgement and its own aim.
        plan_from_ = now + skill_.reaction_seconds;
        plan_ = {};
        // The longer the rally, the less exactly it places the paddle.
        const float strain = 1 + skill_.strain_per_hit * float(std::max(0, own_hits_ - 1));
        error_x_ = spread(skill_.placement_error * strain);
        error_z_ = spread(skill_.placement_error * strain * 0.5f);
        float side = 0;
        if (skill_.reads_shots) {
            const float ai_x = s.ai->object().position().x;
            side = ai_x > 0.1f ? -1.f : ai_x < -0.1f ? 1.f : (random().range(0, 2) ? 1.f : -1.f);
        }
        const float attack = std::clamp(float(own_hits_ - 1) / kRampHits, 0.f, 1.f);
        const float line = (kCalmShare + (kAttackShare - kCalmShare) * attack) * T::table.half_width;
        aim_x_ = side * line + spread(skill_.aim_error);
    }
    incoming_ = coming;
    if (!coming) return {paddle.x + (home.x - paddle.x) * 0.5f, paddle.y, home.z};
    if (now < plan_from_) return paddle;

    if (!plan_.valid || plan_bounced_ != bounced_) {
        plan_ = plan_incoming(e, now);
        plan_bounced_ = bounced_;
    }
    const Plan& plan = plan_;
    if (!plan.valid) return paddle;
    if (plan.dodge) return {plan.x, paddle.y, plan.z};
    // The impact comes in the physics of the frame `frames` from now, which meets the paddle
    // where this pointer's frame and the ones after it leave it. A swing takes its last
    // kSwingFrames frames; until then the paddle waits where the swing starts.
    const int frames = std::min(kSwingFrames, int(std::floor((plan.impact_time - now) / dt)));
    const float follow = std::min(1.f, kLagRate * float(dt));
    const float x = swing_position(s.user->lagging_position().x, paddle.x, plan.x, plan.swing, frames, follow,
                                   skill_.finger_speed * float(dt));
    return {x, paddle.y, plan.z};
}

bool BotPlayer::to_screen(Engine& e, Vec3 want, float& sx, float& sy) {
    return pointer_for_paddle(e, *scene(e).drag, want, sx, sy);
}

void BotPlayer::act(Engine& e) {
    Input& input = e.input();
    SceneRefs& s = scene(e);
    if (!s.ball || (s.scoring && s.scoring->game_over) || e.time_scale() == 0) {
        input.set_pointer_button(false);
        return;
    }
    const double dt = (1.0 / 60.0) * e.time_scale();
    const double now = e.time();
    // Its own hits in this rally: each one hands the turn to the computer.
    if (!s.ball_script->reset) own_hits_ = 0;
    else if (AI_Player::move && !last_move_) own_hits_ += 1;
    last_move_ = AI_Player::move;
    const Vec3 paddle = s.user->object().position();
    Vec3 want = wanted_paddle(e, now, dt);

    // A finger moves only so fast.
    const float step = skill_.finger_speed * float(dt);
    const Vec3 move{want.x - paddle.x, 0, want.z - paddle.z};
    const float length = move.length();
    if (length > step) want = paddle + move * (step / length);

    if (to_screen(e, want, sx_, sy_)) {
        input.set_pointer(sx_, sy_);
        input.set_pointer_button(true);
    }
}

}  // namespace rf
