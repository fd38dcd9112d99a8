#pragma once
// The game's three scenes: 0 main menu, 1 level selection, 2 the match ("Rallyfield").
namespace rf {
class Engine;
/// Registers every scene of the game with the engine.
void register_game_scenes(Engine& engine);
}  // namespace rf
