/*
 * Scores a ball that touches the net after a paddle hit and schedules its reset. Two flags close
 * together: getCollision stops a second touch of the net, and the ball's netDecided stops its own
 * contact count. Both open again in ResetThings after the delay.
 */
#include "rally/Table_Net.h"

#include <string>

#include "common/game_names.h"
#include "platform/engine/body.h"
#include "platform/engine/engine.h"
#include "rally/AI_Player.h"
#include "rally/Camera_Follow.h"
#include "rally/Human_Player.h"
#include "rally/PingPong_Ball.h"

void Table_Net::on_trigger_enter(rf::GameObject& other) {
    if (other.tag() != game_names::ball_tag || !getCollision) return;
    auto* ball = other.get<PingPong_Ball>();
    if (!ball) return;
    const bool ai_hit = ball->batStatus == game_names::ai_bat;
    const bool user_hit = ball->batStatus == game_names::user_bat;
    if (!ai_hit && !user_hit) return;   // nobody has hit yet in this match: the ball flies on

    getCollision = false;
    // The rally is over now; the ball's bounces until the reset must not score it again.
    ball->netDecided = true;
    if (auto* body = other.rigidbody()) {
        // Stopped first, so the knock-back does not depend on how fast the ball arrived.
        body->set_velocity({});
        body->add_impulse(object().forward() * (ai_hit ? kKnockBack : -kKnockBack));
    }
    start_sequence(ResetThings(&other));
    if (ai_hit) {
        if (userBatScript) {
            // Added before the text is made, so that it shows the new score.
            userBatScript->AddPoint();
            Camera_Follow::userPoints = std::to_string(userBatScript->points);
        }
    } else if (aiBatScript) {
        aiBatScript->AddPoint();
        Camera_Follow::aiPoints = std::to_string(aiBatScript->points);
    }
}

rf::Sequence Table_Net::ResetThings(rf::GameObject* other) {
    co_await rf::wait_seconds(kResetDelay);
    if (auto* ball = other ? other->get<PingPong_Ball>() : nullptr) ball->Reset();
    // Set even if the ball component is gone, or the net would ignore every later touch.
    getCollision = true;
}

void Table_Net::check_wiring(rf::Wiring& wiring) const {
    wiring.require(userBatScript, "Table_Net.userBatScript");
    wiring.require(aiBatScript, "Table_Net.aiBatScript");
}
