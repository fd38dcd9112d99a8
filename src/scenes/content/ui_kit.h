#pragma once
// The interface's building blocks in the game's look: panels, labels, pictures and buttons on
// the 1280 x 720 canvas. Every builder returns the widget on a new object named as asked.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/color.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_rect.h"

namespace rf {
class Engine;
class GameObject;
}  // namespace rf

namespace rf::content {

namespace look {
inline constexpr Color kDim{0, 0, 0, 0.6f};               // behind a modal panel
inline constexpr Color kPanel{0.09f, 0.13f, 0.22f, 0.95f};
inline constexpr Color kButton{0.16f, 0.45f, 0.85f, 1};
inline constexpr Color kButtonQuiet{0.25f, 0.28f, 0.35f, 1};
inline constexpr Color kGold{1, 0.8f, 0.2f, 1};
inline constexpr Color kHud{0, 0, 0, 0.35f};
}  // namespace look

/// A full-canvas dimmed overlay with a centred box of `box_w` x `box_h`, inactive unless `shown`.
GameObject& modal_panel(Engine& e, std::string name, float box_w, float box_h, bool shown = false);
/// A plain coloured rectangle.
GameObject& ui_box(Engine& e, std::string name, UiRect rect, Color color, GameObject* parent = nullptr);
Text& ui_label(Engine& e, std::string name, UiRect rect, std::string text, float font_size,
               GameObject* parent = nullptr, Color color = Color::white(), TextAlign align = TextAlign::Center);
Image& ui_image(Engine& e, std::string name, UiRect rect, std::shared_ptr<const Sprite> sprite,
                GameObject* parent = nullptr);
/// A button with a caption; `on_click` is its one listener.
Button& ui_button(Engine& e, std::string name, UiRect rect, std::string caption, std::function<void()> on_click,
                  GameObject* parent = nullptr, Color color = look::kButton);

}  // namespace rf::content
