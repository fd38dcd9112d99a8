#pragma once
// The UI as the player sees it: the active UI objects in drawing order (roots in the order
// they were made, each followed by its children in order, later ones on top), and what a
// pointer at a canvas point would press.
#include <vector>

namespace rf {

class Engine;
class GameObject;

/// Every active object with a UI rectangle, back to front.
std::vector<GameObject*> ui_draw_order(const Engine& engine);

/// What a press at canvas point (x, y) reaches: the topmost image, button, input field or
/// slider under it, or the nearest ancestor of that one which is a button, field or slider.
/// Null when nothing is there or the topmost is a plain image (a panel blocks what is behind
/// it). Texts never block: they are labels on the things below.
GameObject* ui_target_at(const std::vector<GameObject*>& order, float x, float y);

}  // namespace rf
