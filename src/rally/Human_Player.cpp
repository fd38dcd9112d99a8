/*
 * Turns contacts between the player's paddle and the ball into serves and returns. update keeps a
 * lagging copy of the paddle's position and measures its speed, and the contact handling reads
 * both: the gap to the copy gives a return its direction, the speed decides on extra sideways
 * pushes. AI_Player::move is the turn flag shared with the computer's paddle; contacts count only
 * while it is false, and a serve or return sets it. Reset brings back serve mode, and AddPoint
 * raises the score before GameController judges it.
 */
#include "rally/Human_Player.h"

#include <algorithm>
#include <cmath>

#include "common/game_names.h"
#include "match/LevelManager.h"
#include "platform/base/random.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio.h"
#include "platform/engine/body.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "rally/AI_Player.h"
#include "rally/GameController.h"
#include "rally/PingPong_Ball.h"
#include "rally/player_hit.h"

namespace {
constexpr float kPushSwing = 50;          // swing speed x racketMovingSpeed above which a hit pushes
constexpr float kPush = 80;               // sideways push of the chain, units/s^2 for one step
constexpr float kStillSwing = 0.001f;     // a smaller leftward move counts as no move
constexpr int kPushSteps = 5;             // the chain ends at this count: four pushes
constexpr double kPushInterval = 0.2;     // seconds of game time between pushes
constexpr double kCheerSeconds = 3;       // how long the character's flag stays raised
}  // namespace

void Human_Player::awake() {
    expose("Reset", [this] { Reset(); });
    expose("AddPoint", [this] { AddPoint(); });
    expose("RegisterSpin", [this] { RegisterSpin(); });
}

void Human_Player::start() {
    points = 0;
    firstPostion = object().position();
    if (auto* controller = engine().find_with_tag(game_names::game_controller_tag))
        manager_script = controller->get<LevelManager>();
    if (auto* character = engine().find(game_names::character)) CharacterAnimation = character->get<rf::Animator>();
}

void Human_Player::update() {
    const float dt = engine().delta_time();
    const rf::Vec3 pos = object().position();
    // Only part of the gap closes in a normal frame, so lp trails a moving paddle and catches up
    // with a resting one; the difference between them is the swing.
    if (canMoveWithMouse) lp = rf::lerp(lp, pos, std::min(1.f, kLagRate * dt));
    // At a frame time of 0 (the game paused) there is no speed to measure: keep the last one.
    if (dt > 0) ObjSpeed = rf::distance(PreFramePosition, pos) / dt;
    PreFramePosition = pos;
    // Relative to the paddle's parent: a mount may carry a pitch that the tilt turns with.
    object().set_local_rotation(rf::Quat::euler_deg(0, 0, pos.x * kTiltPerUnit));
}

float Human_Player::SwingDelta() const { return object().position().x - lp.x; }

void Human_Player::on_trigger_enter(rf::GameObject& other) {
    if (other.tag() != game_names::ball_tag) return;
    auto* ball = other.get<PingPong_Ball>();

    // The serve sets the turn flag, which keeps the return block below from hitting the ball a
    // second time in the same contact.
    if (firstServe && !AI_Player::move) {
        engine().send_message(other, game_names::serve_message, &object());
        AI_Player::move = true;
        if (ball) {
            ball->groundCount = 0;
            ball->PlaySoundRacket();
        }
        firstServe = false;
    }

    if (!firstServe && !AI_Player::move) {
        cp = object().position();
        // The push goes against the swing: a leftward one of more than 0.001 gives +80 along x,
        // anything else, a still paddle included, gives -80.
        if (ObjSpeed * racketMovingSpeed > kPushSwing)
            start_sequence(force(&other, SwingDelta() < -kStillSwing ? kPush : -kPush));
        if (ball) {
            ball->batStatus = game_names::user_bat;
            ball->groundCount = 0;
            ball->PlaySoundRacket();
        }
        CommonHit(other);
    }
}

void Human_Player::on_collision_enter(const rf::Collision& collision) {
    rf::GameObject& other = *collision.other;
    if (other.tag() != game_names::ball_tag || firstServe || AI_Player::move) return;
    cp = object().position();
    if (auto* ball = other.get<PingPong_Ball>()) {
        ball->batStatus = game_names::user_bat;
        ball->groundCount = 0;
    }
    CommonHit(other);
}

void Human_Player::CommonHit(rf::GameObject& ball) {
    const float d = rally::player_hit_swing(SwingDelta());
    if (auto* body = ball.rigidbody()) {
        const rally::PlayerHitImpulses hit = rally::player_hit(object().forward(), object().right(), ball.position().y, d);
        // The incoming velocity is cleared first, so it plays no part in the return.
        body->set_velocity({});
        body->add_impulse(hit.forward);
        body->add_impulse(hit.sideways);
        body->add_impulse(hit.lift);
    }
    AI_Player::move = true;
    // The computer's next return starts from this sideways value; there it may be flipped, scaled
    // or, in pro mode, replaced.
    if (aiBat) aiBat->hitDirection = d;
}

rf::Sequence Human_Player::force(rf::GameObject* other, float values) {
    counter += 1;
    // From a count of 0, runs 1 to 4 push about 0.2 s apart; the fifth sets the count back to 0
    // and ends the chain without a push.
    if (counter >= kPushSteps) {
        counter = 0;
        co_return;
    }
    if (auto* body = other ? other->rigidbody() : nullptr) body->add_acceleration({values, 0, 0});
    co_await rf::wait_seconds(kPushInterval);
    // The ball pointer is carried through every wait, so the ball has to outlive the chain.
    start_sequence(force(other, values));
}

void Human_Player::Reset() {
    if (canMoveWithMouse)
        if (auto* collider = object().collider()) collider->set_trigger(true);
    if (auto* body = object().rigidbody()) {
        body->set_kinematic(false);
        body->set_velocity({});   // a dynamic paddle would keep the speed it was dragged with
    }
    firstServe = true;
}

void Human_Player::AddPoint() {
    if (gc_ && gc_->game_over) return;
    // Raised before PlayerPoint, which compares it with 10 and 11; the other way round a win would
    // be noticed one point late.
    points += 1;
    if (auto* sound = object().get<rf::AudioSource>()) sound->play();
    start_sequence(waitForCall(game_names::win_flag));
    if (gc_) gc_->PlayerPoint();
    if (show_points) show_points->text = std::to_string(points);
    if (rf::random().range(0, 3) == 1 && LevelManager::manager) LevelManager::manager->OppMessage(false);
}

// The flag name is taken by value so that it lives on in the coroutine across the wait.
rf::Sequence Human_Player::waitForCall(std::string animStr) {
    if (CharacterAnimation) CharacterAnimation->set_bool(animStr, true);
    co_await rf::wait_seconds(kCheerSeconds);
    if (CharacterAnimation) CharacterAnimation->set_bool(animStr, false);
}

void Human_Player::check_wiring(rf::Wiring& wiring) const {
    wiring.require(gc_, "Human_Player.gc_");
    wiring.require(aiBat, "Human_Player.aiBat");
    wiring.require(show_points, "Human_Player.show_points");
}
