/*
 * Assembles each widget by creating an object, giving it a rectangle and attaching Image, Text,
 * Button or UiFade components. The larger builders stack on the smaller: a modal panel is a box
 * holding a panel, a panel is a restyled box, and an icon button is a plain button with an image
 * as its child. Rectangles stay in canvas coordinates even for children, so callers pass absolute
 * positions, not offsets from the parent.
 */
#include "scenes/content/ui_kit.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace rf::content {

// The box goes in before anything the caller adds, so it is the panel's child(0); add_daily_reward
// reaches it that way. A 560 x 320 box lands at (360, 200).
GameObject& modal_panel(Engine& e, std::string name, float box_w, float box_h, bool shown) {
    GameObject& panel = ui_box(e, std::move(name), {0, 0, kCanvasWidth, kCanvasHeight}, look::kDim);
    panel.add<UiFade>().rise = 0;   // the dimming fades; the box also rises
    ui_panel(e, "Box", {(kCanvasWidth - box_w) / 2, (kCanvasHeight - box_h) / 2, box_w, box_h}, &panel);
    panel.set_active(shown);
    return panel;
}

GameObject& ui_box(Engine& e, std::string name, UiRect rect, Color color, GameObject* parent, float radius) {
    GameObject& o = e.create(std::move(name), parent);
    o.set_ui_rect(rect);
    auto& image = o.add<Image>();
    image.color = color;
    image.corner_radius = radius;
    return o;
}

GameObject& ui_panel(Engine& e, std::string name, UiRect rect, GameObject* parent) {
    GameObject& o = ui_box(e, std::move(name), rect, look::kPanel, parent, look::kPanelRadius);
    auto& image = *o.get<Image>();
    image.outline = look::kPanelEdge;
    image.outline_width = 2;
    image.shadow = true;
    o.add<UiFade>();
    return o;
}

Text& ui_label(Engine& e, std::string name, UiRect rect, std::string text, float font_size, GameObject* parent,
               Color color, TextAlign align) {
    GameObject& o = e.create(std::move(name), parent);
    o.set_ui_rect(rect);
    auto& t = o.add<Text>();
    t.text = std::move(text);
    t.font_size = font_size;
    t.color = color;
    t.align = align;
    return t;
}

// The match HUD passes a null `sprite` for flags and chat pictures that have no picture yet.
Image& ui_image(Engine& e, std::string name, UiRect rect, std::shared_ptr<const Sprite> sprite, GameObject* parent) {
    GameObject& o = e.create(std::move(name), parent);
    o.set_ui_rect(rect);
    auto& image = o.add<Image>();
    image.sprite = std::move(sprite);
    return image;
}

// Plate, caption and Button share one object, so a caller restyles them through button.object(),
// as the level selection does to enlarge its numbers.
Button& ui_button(Engine& e, std::string name, UiRect rect, std::string caption, std::function<void()> on_click,
                  GameObject* parent, Color color) {
    GameObject& o = e.create(std::move(name), parent);
    o.set_ui_rect(rect);
    auto& plate = o.add<Image>();
    plate.color = color;
    plate.corner_radius = look::kButtonRadius;
    auto& label = o.add<Text>();
    label.text = std::move(caption);
    label.font_size = type::kButton;
    label.color = look::kText;
    auto& button = o.add<Button>();
    button.on_click.push_back(std::move(on_click));
    return button;
}

Button& ui_icon_button(Engine& e, std::string name, UiRect rect, std::shared_ptr<const Sprite> icon,
                       std::function<void()> on_click, GameObject* parent) {
    Button& button = ui_button(e, std::move(name), rect, "", std::move(on_click), parent, look::kButtonQuiet);
    // The icon sits square in the middle; a press on it is the button's.
    const float side = std::min(rect.width, rect.height) * 0.62f;
    // A 68 x 52 button gives side = 52 * 0.62 = 32.24, inset 17.88 across and 9.88 down.
    ui_image(e, "Icon", {rect.x + (rect.width - side) / 2, rect.y + (rect.height - side) / 2, side, side}, std::move(icon),
             &button.object());
    return button;
}

}  // namespace rf::content
