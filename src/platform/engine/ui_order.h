#pragma once
// The UI as the player sees it: the active UI objects in drawing order (roots in the order
// they were made, those that survive scene loads after the scene's own, each followed by its
// children in order, later ones on top), and what a
// pointer at a canvas point would press.
#include <vector>

namespace rf {

class Engine;
class GameObject;

/// Every active object with a UI rectangle, back to front. The engine keeps the list until
/// its objects change (Engine::ui_order); the reference is good until then.
const std::vector<GameObject*>& ui_draw_order(const Engine& engine);
/// Works the order out afresh from the objects.
std::vector<GameObject*> build_ui_draw_order(const Engine& engine);

/// What lies under a canvas point.
struct UiHit {
    /// The widget a press reaches: the topmost image, button, input field or slider under the
    /// point, or the nearest ancestor of that one which is a button, field or slider. Null
    /// when nothing interactive is there.
    GameObject* widget = nullptr;
    /// Something of the UI takes the point (a widget, or a panel's image): a press there
    /// belongs to the UI and never reaches the game.
    bool covered = false;
};

/// Texts never block: they are labels on the things below.
UiHit ui_hit_at(const std::vector<GameObject*>& order, float x, float y);

/// The widget of ui_hit_at; a plain image on top blocks what is behind it.
GameObject* ui_target_at(const std::vector<GameObject*>& order, float x, float y);

}  // namespace rf
