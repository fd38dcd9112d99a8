/*
 * Rewrites the panel's texts on every update from the current points, stake, stored win count and
 * unlocked level. Nothing is cached here, so a changed value shows on the next update. Each text
 * is filled on its own: a null one is skipped and the others still get theirs.
 */
#include "scenes/result_lines.h"

#include <string>

#include "common/MatchingHandler.h"
#include "match/GameManager.h"
#include "platform/engine/store_service.h"
#include "platform/engine/ui.h"
#include "profile/Preferences.h"
#include "profile/store_keys.h"
#include "rally/AI_Player.h"
#include "rally/Human_Player.h"
#include "scenes/hud_lines.h"

void ResultLines::update() {
    if (score && player && computer)
        score->text = "You " + std::to_string(player->points) + " : " + std::to_string(computer->points) + " " +
                      rf::hud_opponent_name();
    const long long stake = MatchingHandler::Instance().MatchingCoins();
    if (coins) {
        // Tested before won, so a win without a stake doesn't read "+0 coins"; a stake of 50 won
        // reads "+100 coins".
        if (stake <= 0) coins->text = "No coins at stake";
        else if (won) coins->text = "+" + std::to_string(2 * stake) + " coins";
        // The stake left the balance once, in the search; a lost level takes nothing more.
        else coins->text = "No coins lost  ·  a win pays " + std::to_string(2 * stake);
    }
    if (progress) {
        const int levels_won = rf::store().get_int(store_keys::Winning, 0);
        const std::string tally = std::to_string(levels_won) + (levels_won == 1 ? " level won" : " levels won");
        const int unlocked = Preferences::Instance().Level();
        // Winning level 3 while 3 is still the highest unlocked leaves this false, and only the
        // tally shows.
        const bool opened = won && unlocked > GameManager::Instance().CurrentLevel;
        progress->text = opened ? "Level " + std::to_string(unlocked) + " is open  ·  " + tally : tally + " so far";
    }
}

void ResultLines::check_wiring(rf::Wiring& wiring) const {
    wiring.require(score, "ResultLines.score");
    wiring.require(coins, "ResultLines.coins");
    wiring.require(progress, "ResultLines.progress");
}
