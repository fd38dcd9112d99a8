#pragma once
// Runs that let the bot play: the point-by-point demo and the statistics over many games.
namespace rf {
struct RunOptions;
class HeadlessGame;
/// Plays one game and prints each point as it happens, then the result.
int run_demo(const RunOptions& options);
/// Plays options.bot_games games and prints one JSON line of statistics.
int run_bot_games(const RunOptions& options);
/// Gives the game the bot that `autoplay on` switches on.
void install_autoplayer(HeadlessGame& game, const RunOptions& options);
}  // namespace rf
