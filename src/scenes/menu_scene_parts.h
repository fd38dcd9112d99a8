#pragma once
// What the menu scene's builders share: the engine, the controller being wired, the layout
// grid and the look of the menu's cards.
#include <string>

#include "platform/engine/ui_rect.h"

class MainMenu;

namespace rf {
class Engine;
class GameObject;
}  // namespace rf

namespace rf::menu_build {

struct Menu {
    Engine& e;
    MainMenu& m;
};

// --- Layout of the menu (canvas pixels) -------------------------------------------------------
inline constexpr float kTopBarHeight = 84;
inline constexpr UiRect kPanelTitleRect{240, 92, 800, 60};
inline constexpr UiRect kBackRect{40, 630, 220, 66};
inline constexpr UiRect kNextRect{1020, 630, 220, 66};

/// A full-canvas panel (no picture of its own), inactive unless `shown`.
GameObject& screen_panel(Engine& e, std::string name, bool shown);
/// A coin picture with an amount beside it.
void coin_amount(Engine& e, std::string name, UiRect rect, std::string amount, GameObject* parent, float font_size = 30);

/// The racket and table panels, each item with its five look children and its picture.
void build_design_panels(Menu& b);
/// The item store panel with its buttons, balance and two dialogues.
void build_item_store(Menu& b);

}  // namespace rf::menu_build
