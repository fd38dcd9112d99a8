#include "rally/AI_Player.h"

#include <algorithm>

#include "common/game_names.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "platform/base/euler_angles.h"
#include "platform/base/random.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio.h"
#include "platform/engine/body.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderable.h"
#include "platform/engine/ui.h"
#include "rally/GameController.h"
#include "rally/PingPong_Ball.h"

bool AI_Player::move = false;

namespace {
constexpr float kTiltPerUnit = -10;      // degrees about z per unit of sideways position
constexpr float kAboveBall = 0.2f;       // over its own half the paddle aims this far above the ball
constexpr float kWideReturn = 1.7f;      // beyond +-this x a return is pulled back toward the middle
constexpr float kWidePull = -0.5f;
constexpr float kReseat = 0.1f;          // the returned ball starts this far toward the player
constexpr float kLowPaddle = 1.55f;      // below: a lifted, slower return
constexpr float kMidPaddle = 1.7f;       // below: a medium lift
constexpr float kLiftLow = 4, kLiftMid = 2, kLiftHigh = 1.5f;
constexpr float kLowSpeedShare = 1 / 1.5f;
constexpr float kSideLow = 1.5f, kSide = 2;
constexpr double kServeDelay = 2;        // seconds of game time before the computer serves
constexpr double kCheerSeconds = 3;

struct Difficulty {
    float bat_speed;
    bool pro;
};
constexpr Difficulty kDifficulties[] = {{6, false}, {10, false}, {10, true}};

constexpr rf::Color kRacketColours[] = {
    {0, 1, 0, 1}, {1, 235 / 255.f, 4 / 255.f, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}};
}  // namespace

void AI_Player::awake() {
    expose(game_names::start_move_call, [this] { StartMove(); });
    expose("AIServe", [this] { AIServe(); });
    expose("Reset", [this] { Reset(); });
    expose("AddPoint", [this] { AddPoint(); });
    expose("HitDirection", [this](const rf::MessageArg& a) { HitDirection(float(a.as_int())); });
}

void AI_Player::start() {
    points = 0;
    firstPostion = object().position();
    move = false;
    if (auto* controller = engine().find_with_tag(game_names::game_controller_tag))
        manager_script = controller->get<LevelManager>();
    SetDifficulity();
    PaintRacket();
    if (auto* character = engine().find(game_names::character)) CharacterAnimation = character->get<rf::Animator>();
}

void AI_Player::SetDifficulity() {
    const int level = GameManager::Instance().Dificullity;
    if (level < 0 || level >= int(std::size(kDifficulties))) return;   // the scene's values stay
    batSpeed = kDifficulties[level].bat_speed;
    pro_mode = kDifficulties[level].pro;
}

void AI_Player::PaintRacket() {
    const rf::Color colour = kRacketColours[rf::random().range(0, int(std::size(kRacketColours)))];
    if (auto* renderer = object().get<rf::MeshRenderer>())
        if (renderer->material) renderer->material->color = colour;
}

void AI_Player::update() {
    if (gc_ && gc_->game_over) return;
    rf::GameObject& paddle = object();
    const rf::Vec3 angles = rf::euler_angles_deg(paddle.rotation());
    rf::Vec3 pos = paddle.position();
    paddle.set_rotation(rf::Quat::euler_deg(angles.x, angles.y, pos.x * kTiltPerUnit));

    if (move && ball && pos.y >= kLowest && pos.x > -kReach && pos.x < kReach) {
        const rf::Vec3 b = ball->position();
        const float height = b.z < 0 ? pos.y : b.y + kAboveBall;
        const float share = std::min(1.f, engine().delta_time() * batSpeed);
        pos = rf::lerp(pos, {b.x, height, pos.z}, share);
        paddle.set_position(pos);
    }
    if (pos.y < kLowest) paddle.set_position({pos.x, kLowest, pos.z});
}

void AI_Player::on_trigger_enter(rf::GameObject& other) {
    if (other.tag() != game_names::ball_tag || !move) return;
    engine().send_message(other, game_names::serve_message, &object());
    move = false;
    if (auto* script = other.get<PingPong_Ball>()) {
        script->groundCount = 0;
        script->PlaySoundRacket();
    }
}

void AI_Player::on_collision_enter(const rf::Collision& collision) {
    rf::GameObject& other = *collision.other;
    if (other.tag() != game_names::ball_tag || firstServe) return;
    auto* script = other.get<PingPong_Ball>();
    if (script) {
        script->PlaySoundRacket();
        script->groundCount = 0;
    }
    const rf::Vec3 pos = object().position();
    if (pos.x < -kWideReturn || pos.x > kWideReturn) hitDirection *= kWidePull;
    else if (rf::random().range(1, 3) == 1) hitDirection = -hitDirection;
    if (script) script->batStatus = game_names::ai_bat;
    speed = 15;

    if (auto* body = other.rigidbody()) {
        body->set_velocity({});
        body->set_kinematic(true);
        other.set_position(collision.point - rf::Vec3{0, 0, kReseat});
        body->set_kinematic(false);

        if (pro_mode) hitDirection = pos.x;
        float side = kSide;
        if (pos.y < kLowPaddle) {
            body->add_impulse({0, kLiftLow, 0});
            body->add_impulse(object().forward() * (speed * kLowSpeedShare));
            side = kSideLow;
        } else {
            body->add_impulse({0, pos.y < kMidPaddle ? kLiftMid : kLiftHigh, 0});
            body->add_impulse(object().forward() * speed);
        }
        body->add_impulse(object().right() * (hitDirection * side));
    } else if (pro_mode) {
        hitDirection = pos.x;
    }
    move = false;
}

void AI_Player::AIServe() { invoke(game_names::start_move_call, kServeDelay); }

void AI_Player::StartMove() { move = true; }

void AI_Player::Reset() {
    // Out of kinematic mode first, so the jump home is taken at once and as a jump, not as a
    // sweep of the paddle across the table.
    if (auto* body = object().rigidbody()) {
        body->set_kinematic(false);
        body->set_velocity({});   // a dynamic paddle would keep the speed it was moved with
    }
    object().teleport(firstPostion, object().rotation());
    if (auto* collider = object().collider()) collider->set_trigger(true);
    firstServe = true;
    move = false;
    // A serve still scheduled from an earlier reset would hand the computer the turn in the
    // middle of the player's serve, and the match would stand still for good.
    cancel_invoke(game_names::start_move_call);
}

void AI_Player::AddPoint() {
    if (gc_ && gc_->game_over) return;
    points += 1;
    if (auto* sound = object().get<rf::AudioSource>()) sound->play();
    start_sequence(waitForCall(game_names::lose_flag));
    if (gc_) gc_->AIPoint();
    if (show_points) show_points->text = std::to_string(points);
    if (rf::random().range(0, 3) == 1 && LevelManager::manager) LevelManager::manager->OppMessage(true);
}

rf::Sequence AI_Player::waitForCall(std::string animStr) {
    if (CharacterAnimation) CharacterAnimation->set_bool(animStr, true);
    co_await rf::wait_seconds(kCheerSeconds);
    if (CharacterAnimation) CharacterAnimation->set_bool(animStr, false);
}

void AI_Player::check_wiring(rf::Wiring& wiring) const {
    wiring.require(gc_, "AI_Player.gc_");
    wiring.require(ball, "AI_Player.ball");
    wiring.require(show_points, "AI_Player.show_points");
    wiring.require(MainMat, "AI_Player.MainMat");
}
