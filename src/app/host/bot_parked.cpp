#include "app/host/bot_parked.h"

#include "app/host/bot_pointer.h"
#include "common/game_names.h"
#include "platform/engine/engine.h"
#include "rally/GameController.h"
#include "rally/Human_Player.h"
#include "rally/PingPong_Ball.h"
#include "rally/TouchDragPaddle.h"
#include "scenes/match_scene_tuning.h"

namespace rf {
namespace {
namespace T = match_tuning;
constexpr double kLookAtServe = 0.5;     // seconds it waits behind the waiting ball
constexpr float kBehindBall = 0.35f;     // where it waits, behind the ball
constexpr float kThrough = 0.1f;         // how far past the ball's back it pushes
constexpr float kBehindEnd = 0.5f;       // the back parking place, behind the end line
}  // namespace

void ParkedFollower::act(Engine& e) {
    Input& input = e.input();
    GameObject* ball = e.find_with_tag(game_names::ball_tag);
    auto* script = ball ? ball->get<PingPong_Ball>() : nullptr;
    auto* drag = e.find_component<TouchDragPaddle>();
    auto* player = e.find_component<Human_Player>();
    auto* scoring = e.find_component<GameController>();
    if (!script || !drag || !drag->paddle || !player || (scoring && scoring->game_over) || e.time_scale() == 0) {
        input.set_pointer_button(false);
        return;
    }
    const Vec3 b = ball->position();
    const float y = drag->paddle->position().y;
    const float park_z = near_net_ ? drag->maxZ : -T::table.half_length - kBehindEnd;
    Vec3 want{b.x, y, park_z};
    // Its own serve: step behind the waiting ball, then push through it.
    if (!script->reset && !script->ai_serve && player->firstServe) {
        if (waiting_since_ < 0) waiting_since_ = e.time();
        const float back = b.z - T::ball.radius - T::user_paddle.half_extents.z;
        want = {b.x, y, back - (e.time() - waiting_since_ < kLookAtServe ? kBehindBall : -kThrough)};
    } else {
        waiting_since_ = -1;
    }
    if (pointer_for_paddle(e, *drag, want, sx_, sy_)) {
        input.set_pointer(sx_, sy_);
        input.set_pointer_button(true);
    }
}

}  // namespace rf
