/*
 * Decides after each point whether the game is over. A side's point award raises its own points
 * and then calls in here; AfterPoint compares the scores until 10-10, and from then on only the
 * two advantage flags count. The result is acted on once, because game_over turns later points
 * away.
 */
#include "rally/GameController.h"

#include "common/game_names.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "rally/AI_Player.h"
#include "rally/Human_Player.h"

void GameController::PlayerPoint() { AfterPoint(true); }
void GameController::AIPoint() { AfterPoint(false); }

void GameController::AfterPoint(bool player_scored) {
    if (game_over) return;
    const int p = player_ ? player_->points : 0;
    const int a = ai_ ? ai_->points : 0;

    if (!deuce_) {
        // At 11-10 the game goes on: the point that made it 10-10 set deuce_, so the comparison
        // with 11 is not reached again.
        if (p == kDeuceAt && a == kDeuceAt) deuce_ = true;
        if (p == kGamePoints) {
            game_over = true;
            win_ = true;
            GameComp();
        }
        if (a == kGamePoints) {
            game_over = true;
            win_ = false;
            GameOver();
        }
        return;
    }

    // Deuce: two points in a row win; a point against the advantage returns to deuce.
    bool& mine = player_scored ? gp_player : gp_ai;
    bool& theirs = player_scored ? gp_ai : gp_player;
    // Tested first, so both sides never hold the advantage together.
    if (theirs) {
        theirs = false;
    } else if (mine) {
        game_over = true;
        win_ = player_scored;
        if (player_scored) GameComp();
        else GameOver();
    } else {
        mine = true;
    }
}

void GameController::GameComp() {
    if (!Manager_script) return;
    Manager_script->Objectives -= 1;
    Manager_script->OnLevelCheck();
}

void GameController::GameOver() {
    // Set before the level check runs, and also when there is no level manager.
    GameManager::Instance().GameStatus = game_names::lost_status;
    if (Manager_script) Manager_script->OnLevelCheck();
}

void GameController::check_wiring(rf::Wiring& wiring) const {
    wiring.require(player_, "GameController.player_");
    wiring.require(ai_, "GameController.ai_");
    wiring.require(you_Win, "GameController.you_Win");
    wiring.require(you_lose, "GameController.you_lose");
}
