#pragma once
// What the match's HUD says about who plays and what for: the two names beside their scores and
// the level's line under the clock.
#include <string>

struct Level_Data;

namespace rf {

/// The player's stored name exactly as typed; "Player" when none is stored yet.
std::string hud_player_name();
/// The opponent the menu's search found; "Computer" when the match started without a search.
std::string hud_opponent_name();
/// "Level 3 - win before the clock runs out", "Level 1 - win the game"; the tutorial level
/// asks for its walk too. `row` may be null (a level the table does not know).
std::string hud_level_line(int level, const Level_Data* row, bool tutorial);

}  // namespace rf
