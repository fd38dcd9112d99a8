#include "scenes/rally_marks.h"

#include "common/game_names.h"
#include "platform/engine/body.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderable.h"
#include "rally/AI_Player.h"
#include "rally/PingPong_Ball.h"

namespace {
constexpr float kAboveTable = 0.004f;   // the mark lies this far over the table's top
// The flash stands this far toward the player's end (and the camera) from the ball: in front
// of the racket that hits, so the racket's face never dims it.
constexpr float kFlashForward = 0.25f;
}

void RallyMarks::start() {
    ball_ = object().get<PingPong_Ball>();
    last_turn_ = AI_Player::move;
    if (landing_mark) landing_mark->set_active(false);
    if (burst) burst->set_active(false);
}

void RallyMarks::Fade(rf::GameObject* o, float alpha) {
    if (auto* r = o ? o->get<rf::MeshRenderer>() : nullptr)
        if (r->material) r->material->color.a = alpha;
}

void RallyMarks::on_collision_enter(const rf::Collision& collision) {
    const std::string& name = collision.other->name();
    if (!landing_mark || (name != game_names::user_table && name != game_names::ai_table)) return;
    landing_mark->set_position({collision.point.x, table_top + kAboveTable, collision.point.z});
    landing_mark->set_active(true);
    mark_age_ = 0;
}

void RallyMarks::update() {
    const double dt = engine().delta_time();
    // A stroke hands the turn to the other side while the ball is in play (serves included);
    // a reset also clears the turn, but the ball is no longer in play then.
    const bool turn = AI_Player::move;
    if (turn != last_turn_ && ball_ && ball_->reset && burst) {
        burst->set_position(object().position() - rf::Vec3{0, 0, kFlashForward});
        burst->set_active(true);
        burst_age_ = 0;
    }
    last_turn_ = turn;

    if (mark_age_ >= 0) {
        const double t = mark_age_ / mark_seconds;
        if (t >= 1) {
            landing_mark->set_active(false);
            mark_age_ = -1;
        } else {
            Fade(landing_mark, mark_alpha * float(1 - t));
            mark_age_ += dt;
        }
    }
    if (burst_age_ >= 0) {
        const double t = burst_age_ / burst_seconds;
        if (t >= 1) {
            burst->set_active(false);
            burst_age_ = -1;
        } else {
            const float size = burst_from + (burst_to - burst_from) * float(t);
            if (auto* r = burst->get<rf::MeshRenderer>()) r->size = {size, r->size.y, size};
            Fade(burst, burst_alpha * float(1 - t) * float(1 - t));
            burst_age_ += dt;
        }
    }
}

void RallyMarks::check_wiring(rf::Wiring& wiring) const {
    wiring.require(landing_mark, "RallyMarks.landing_mark");
    wiring.require(burst, "RallyMarks.burst");
}
