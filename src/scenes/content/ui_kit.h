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

// The palette, type scale and shapes written down in UI_STYLE.md, beside this file.
namespace look {
inline constexpr Color hex(unsigned rgb, float alpha = 1) {
    return {float((rgb >> 16) & 0xff) / 255.f, float((rgb >> 8) & 0xff) / 255.f, float(rgb & 0xff) / 255.f, alpha};
}
inline constexpr Color kInk = hex(0x0e1422);
inline constexpr Color kDim{0, 0, 0, 0.6f};               // behind a modal panel
inline constexpr Color kPanel = hex(0x18223a, 0.97f);
inline constexpr Color kPanelEdge = hex(0x33436b);
inline constexpr Color kHud = hex(0x0e1422, 0.62f);
inline constexpr Color kButton = hex(0x2f7bea);
inline constexpr Color kButtonQuiet = hex(0x3b4560);
inline constexpr Color kText = hex(0xf4f6fb);
inline constexpr Color kTextDim = hex(0xa9b3c7);
inline constexpr Color kGold = hex(0xffc93a);
inline constexpr Color kGood = hex(0x4cc76a);
inline constexpr Color kBad = hex(0xe5534b);
inline constexpr float kButtonRadius = 14;
inline constexpr float kPanelRadius = 20;
inline constexpr float kHudRadius = 12;
}  // namespace look

namespace type {
inline constexpr float kCaption = 20;
inline constexpr float kBody = 28;
inline constexpr float kButton = 30;
inline constexpr float kHeading = 44;
inline constexpr float kTitle = 56;
}  // namespace type

/// A full-canvas dimmed overlay with a centred, rounded box of `box_w` x `box_h` with a rim and
/// a soft shadow; it fades in whenever shown; inactive unless `shown`.
GameObject& modal_panel(Engine& e, std::string name, float box_w, float box_h, bool shown = false);
/// A plain coloured rectangle, rounded by `radius` canvas pixels.
GameObject& ui_box(Engine& e, std::string name, UiRect rect, Color color, GameObject* parent = nullptr, float radius = 0);
/// A rounded plate of the panel's look (rim and shadow) that fades in when shown.
GameObject& ui_panel(Engine& e, std::string name, UiRect rect, GameObject* parent = nullptr);
Text& ui_label(Engine& e, std::string name, UiRect rect, std::string text, float font_size,
               GameObject* parent = nullptr, Color color = Color::white(), TextAlign align = TextAlign::Center);
Image& ui_image(Engine& e, std::string name, UiRect rect, std::shared_ptr<const Sprite> sprite,
                GameObject* parent = nullptr);
/// A rounded button with a caption; `on_click` is its one listener.
Button& ui_button(Engine& e, std::string name, UiRect rect, std::string caption, std::function<void()> on_click,
                  GameObject* parent = nullptr, Color color = look::kButton);
/// A quiet rounded button showing `icon` (a white picture, tinted like text) instead of a caption.
Button& ui_icon_button(Engine& e, std::string name, UiRect rect, std::shared_ptr<const Sprite> icon,
                       std::function<void()> on_click, GameObject* parent = nullptr);

}  // namespace rf::content
