/*
 * Builds the HUD's wording from the stored profile, the running match and the level's row, with a
 * fallback where one is absent.
 */
#include "scenes/hud_lines.h"

#include "match/GameManager.h"
#include "match/Level_Data.h"
#include "menu/shown_text.h"
#include "platform/engine/store_service.h"
#include "profile/store_keys.h"

namespace rf {

std::string hud_player_name() {
    auto& s = store();
    // Only a missing key gives the fallback; a stored empty name still goes through badge_name.
    if (!s.has_key(store_keys::PlayerName)) return "Player";
    return badge_name(s.get_string(store_keys::PlayerName));
}

std::string hud_opponent_name() {
    const std::string& name = GameManager::Instance().OpponentName;
    return name.empty() ? std::string("Computer") : name;
}

std::string hud_level_line(int level, const Level_Data* row, bool tutorial) {
    // A null row reads as an untimed level.
    std::string goal = row && row->isTimeBased ? "win before the clock runs out" : "win the game";
    if (tutorial) goal = "follow the tutorial and " + goal;
    return "Level " + std::to_string(level) + " - " + goal;
}

}  // namespace rf
