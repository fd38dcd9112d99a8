#pragma once
// Runs that let the bot play: the point-by-point demo and the statistics over many games.
#include <vector>

#include "app/host/bot_rally_watch.h"

namespace rf {
struct RunOptions;
class HeadlessGame;

/// What a run of bot games found.
struct BotGamesResult {
    /// Another copy of the game holds the profile: nothing was played.
    bool profile_in_use = false;
    int games = 0;
    int player_games_won = 0;
    RallyCounts counts;
    double sim_seconds = 0;    // game time played
    double wall_seconds = 0;   // real time it took
    /// Each game's game time and real time, in order: a run that slows as it goes shows here.
    std::vector<double> game_sim_seconds, game_wall_seconds;
};

/// Plays options.bot_games games of the match scene with the bot at the pointer.
BotGamesResult play_bot_games(const RunOptions& options);
/// Plays one game and prints each point as it happens, then the result.
int run_demo(const RunOptions& options);
/// Plays options.bot_games games and prints one JSON line of statistics.
int run_bot_games(const RunOptions& options);
/// Gives the game the bot that `autoplay on` switches on.
void install_autoplayer(HeadlessGame& game, const RunOptions& options);
}  // namespace rf
