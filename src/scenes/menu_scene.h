#pragma once
// Scene 0, the main menu: the controller "MenuController" with every panel it leads through
// (name entry, main menu, racket and table shop panels, difficulty, stake, opponent search,
// loading overlay), its popups, and the item store.
namespace rf {
class Engine;
/// Builds the main menu scene's objects.
void build_menu_scene(Engine& engine);
}  // namespace rf
