#pragma once
// The match's level table and the tutorial that the first level carries.
//
// Every level is one game to 11 points, and a game is played once per match scene, so each
// level counts exactly one objective for the won game. The tutorial level counts the finished
// tutorial as a second objective: neither the tutorial nor the game alone wins it.
#include <string>
#include <vector>

#include "match/Level_Data.h"

namespace rf::content {

/// The tutorial runs on this level (1-based).
inline constexpr int kTutorialLevel = 1;

/// Ten levels, in order; LevelTime is in seconds of game time for the timed ones.
const std::vector<Level_Data>& level_table();
/// A level's objective in a few words for its button: the tutorial, the clock or its absence.
/// `level` is 1-based; a level outside the table gives an empty text.
std::string level_objective_caption(int level);
/// The tutorial's steps, shown one at a time. Worded for a mouse when `mouse`, for a finger
/// otherwise (AppServices::played_by_finger decides).
const std::vector<std::string>& tutorial_steps(bool mouse = false);
/// The one-time instructions shown at the first match of a run, worded the same way.
const std::string& first_match_instructions(bool mouse = false);

}  // namespace rf::content
