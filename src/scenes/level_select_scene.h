#pragma once
// Scene 1, level selection: one button per level of the match's table, the back and quit
// buttons, and the loading screen with its progress bar.
namespace rf {
class Engine;
/// Builds the level-selection scene's objects.
void build_level_select_scene(Engine& engine);
}  // namespace rf
