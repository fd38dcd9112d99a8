/*
 * Turns a serve request and the table contacts that follow into points and the next serve. Serve
 * launches the waiting ball, and its first contact with the computer's half takes the ball and
 * both paddles out of serve mode. Contacts with the halves and walls are counted up to the limit;
 * then the last half touched decides the point, and Reset reads the new score to choose the
 * server. When the net has scored the rally, netDecided stops the counting until Reset clears it.
 */
#include "rally/PingPong_Ball.h"

#include "common/game_names.h"
#include "match/LevelManager.h"
#include "platform/base/random.h"
#include "platform/engine/audio.h"
#include "platform/engine/body.h"
#include "platform/engine/engine.h"
#include "rally/AI_Player.h"
#include "rally/Human_Player.h"

void PingPong_Ball::awake() {
    expose(game_names::serve_message, [this](const rf::MessageArg& a) { Serve(a.as_object()); });
    expose("Reset", [this] { Reset(); });
    expose("PlaySoundTable", [this] { PlaySoundTable(); });
    expose("PlaySoundRacket", [this] { PlaySoundRacket(); });
}

void PingPong_Ball::start() {
    // Without a tagged controller manager_script stays as it was, and contacts skip HitSound while
    // it is null.
    if (auto* controller = engine().find_with_tag(game_names::game_controller_tag))
        manager_script = controller->get<LevelManager>();
}

void PingPong_Ball::update() { KeepBelowCeiling(); }
void PingPong_Ball::late_update() { KeepBelowCeiling(); }

void PingPong_Ball::KeepBelowCeiling() {
    rf::Vec3 p = object().position();
    // Only the position is held down; the velocity is not changed here.
    if (p.y > kCeiling) object().set_position({p.x, kCeiling, p.z});
}

void PingPong_Ball::Serve(rf::GameObject* t) {
    auto* body = object().rigidbody();
    if (!t || !body) return;
    reset = true;
    body->set_use_gravity(true);
    // The impulses add to the ball's present velocity, which Reset has zeroed, so leftover speed
    // does not bend the serve.
    body->add_impulse({0, -kServeDown, 0});
    body->add_impulse(t->forward() * speed);
    // The side is drawn on every serve, and the serve goes to that side of the ball: a
    // receiver cannot stand where every serve comes.
    factor = rf::random().range(1, 3) == 1 ? -1 : 1;
    body->add_impulse(object().right() * (float(factor) * serveSideways));
    firstServe = true;
}

void PingPong_Ball::on_collision_enter(const rf::Collision& collision) {
    const rf::GameObject& other = *collision.other;
    const bool user_half = other.name() == game_names::user_table;
    const bool ai_half = other.name() == game_names::ai_table;

    if (user_half) {
        if (manager_script) manager_script->HitSound(0);
        if (userBatScript) userBatScript->RegisterSpin();
        tableSideName = game_names::user_table;
        PlaySoundTable();
    }
    if (ai_half) {
        if (manager_script) manager_script->HitSound(0);
        if (firstServe) SwitchToRallyMode();
        PlaySoundTable();
        tableSideName = game_names::ai_table;
    }
    // Walls count as contacts but leave tableSideName alone: the player's half followed by three
    // walls makes four, and the computer scores.
    if (!(user_half || ai_half || other.tag() == game_names::wall_tag)) return;
    // A rally the net has scored is over; the net's own reset follows.
    if (netDecided) return;
    if (++groundCount < kDeadContacts) return;
    groundCount = 0;
    // The point must come before Reset, which picks the server from the total score.
    AwardDeadBall();
    Reset();
}

void PingPong_Ball::SwitchToRallyMode() {
    if (UserbatTransform) {
        if (auto* body = UserbatTransform->rigidbody()) body->set_kinematic(true);
        if (auto* user = UserbatTransform->get<Human_Player>()) user->firstServe = false;
    }
    if (AibatTransform) {
        if (auto* collider = AibatTransform->collider()) collider->set_trigger(false);
        // A kinematic body is not pushed by collisions, so the ball cannot knock the paddle away
        // during the rally.
        if (auto* body = AibatTransform->rigidbody()) body->set_kinematic(true);
        if (auto* ai = AibatTransform->get<AI_Player>()) ai->firstServe = false;
    }
    firstServe = false;
}

void PingPong_Ball::AwardDeadBall() {
    // The side whose half the ball touched last loses, once any paddle has hit in this match.
    const bool user_half = tableSideName == game_names::user_table;
    const bool ai_half = tableSideName == game_names::ai_table;
    if (batStatus != game_names::user_bat && batStatus != game_names::ai_bat) return;
    if (user_half && aiBatScript) aiBatScript->AddPoint();
    if (ai_half && userBatScript) userBatScript->AddPoint();
}

void PingPong_Ball::Reset() {
    reset = false;
    netDecided = false;
    const int total = (userBatScript ? userBatScript->points : 0) + (aiBatScript ? aiBatScript->points : 0);
    // The serve changes on an even total: 1:0 keeps the server, 1:1 or 2:0 switches it.
    if (total % 2 == 0) ai_serve = !ai_serve;
    if (auto* body = object().rigidbody()) {
        // Without gravity and velocity the ball hangs at the server's place until Serve turns
        // gravity back on.
        body->set_use_gravity(false);
        body->set_velocity({});
    }
    object().set_position(ai_serve ? secondPosition : firstpostion);
    if (aiBatScript) aiBatScript->Reset();
    if (userBatScript) userBatScript->Reset();
    // Comes last, when the ball is in place and both paddles have been reset.
    if (ai_serve && aiBatScript) aiBatScript->AIServe();
}

void PingPong_Ball::PlaySoundTable() {
    if (soundTable) soundTable->play();
}

void PingPong_Ball::PlaySoundRacket() {
    if (soundRacket) soundRacket->play();
}

// manager_script is not required here because start looks it up by tag.
void PingPong_Ball::check_wiring(rf::Wiring& wiring) const {
    wiring.require(soundTable, "PingPong_Ball.soundTable");
    wiring.require(soundRacket, "PingPong_Ball.soundRacket");
    wiring.require(userBatScript, "PingPong_Ball.userBatScript");
    wiring.require(aiBatScript, "PingPong_Ball.aiBatScript");
    wiring.require(UserbatTransform, "PingPong_Ball.UserbatTransform");
    wiring.require(AibatTransform, "PingPong_Ball.AibatTransform");
}
