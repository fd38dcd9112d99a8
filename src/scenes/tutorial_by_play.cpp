#include "scenes/tutorial_by_play.h"

#include <string>

#include "common/game_names.h"
#include "match/GameTutorial.h"
#include "match/LevelManager.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "rally/AI_Player.h"
#include "rally/GameController.h"
#include "rally/Human_Player.h"
#include "rally/PingPong_Ball.h"

void TutorialByPlay::start() {
    if (player) start_position_ = player->object().position();
    if (player) was_serve_mode_ = player->firstServe;
    was_turn_given_ = AI_Player::move;
    if (left_line) left_line->object().set_active(false);
}

void TutorialByPlay::Watch() {
    rf::Engine& e = engine();
    if (!player || !ball) return;
    const rf::Vec3 racket = player->object().position();
    if (e.input().pointer().held && rf::distance(racket, start_position_) > drag_distance) done_[Dragged] = true;

    // The player's own stroke hands the computer its turn: from serve mode a serve, else a return.
    const bool turn_given = AI_Player::move;
    if (turn_given && !was_turn_given_ && ball->reset) {
        if (was_serve_mode_ && !ball->ai_serve) done_[Served] = true;
        return_in_flight_ = !was_serve_mode_ && ball->batStatus == game_names::user_bat;
    }
    if (!ball->reset) return_in_flight_ = false;
    if (return_in_flight_ && ball->object().position().z > over_net) {
        done_[Returned] = true;
        return_in_flight_ = false;
    }
    was_turn_given_ = turn_given;
    was_serve_mode_ = player->firstServe;
}

void TutorialByPlay::update() {
    rf::Engine& e = engine();
    if (e.time_scale() == 0) return;   // paused or held: nothing is played, no card closes
    Watch();
    if (!tutorial) return;

    const int card = tutorial->waiting() ? tutorial->next_step() : 0;
    if (card != card_) {
        card_ = card;
        card_since_ = e.unscaled_time();
    }
    if (card >= 1 && card <= kDeeds && done_[std::size_t(card - 1)] && e.unscaled_time() - card_since_ >= read_seconds)
        tutorial->ShowInstruction(card);
    ShowWhatIsLeft();
}

void TutorialByPlay::ShowWhatIsLeft() {
    if (!left_line || !scoring || !tutorial) return;
    const int steps = int(tutorial->Instruction.size());
    // The steps not yet completed: the waiting one and those after it.
    const int next = tutorial->next_step();
    const int left = tutorial->finished() ? 0 : steps - next + 1;
    const bool show = scoring->game_over && scoring->win_ && left > 0;
    left_line->object().set_active(show);
    if (!show) return;
    const std::string cards = left == 1 ? "1 tutorial card" : std::to_string(left) + " tutorial cards";
    left_line->text = "Game won! The level ends once the tutorial is done: " + cards + " left. Press OK on the card.";
}

void TutorialByPlay::check_wiring(rf::Wiring& wiring) const {
    // Without the rally (a flow built with no table) the cards are completed by their OK only.
    wiring.require(tutorial, "TutorialByPlay.tutorial");
}
