#include "scenes/content/ui_kit.h"

#include "platform/engine/engine.h"

namespace rf::content {

GameObject& modal_panel(Engine& e, std::string name, float box_w, float box_h, bool shown) {
    GameObject& panel = ui_box(e, std::move(name), {0, 0, kCanvasWidth, kCanvasHeight}, look::kDim);
    ui_box(e, "Box", {(kCanvasWidth - box_w) / 2, (kCanvasHeight - box_h) / 2, box_w, box_h}, look::kPanel, &panel);
    panel.set_active(shown);
    return panel;
}

GameObject& ui_box(Engine& e, std::string name, UiRect rect, Color color, GameObject* parent) {
    GameObject& o = e.create(std::move(name), parent);
    o.set_ui_rect(rect);
    o.add<Image>().color = color;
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

Image& ui_image(Engine& e, std::string name, UiRect rect, std::shared_ptr<const Sprite> sprite, GameObject* parent) {
    GameObject& o = e.create(std::move(name), parent);
    o.set_ui_rect(rect);
    auto& image = o.add<Image>();
    image.sprite = std::move(sprite);
    return image;
}

Button& ui_button(Engine& e, std::string name, UiRect rect, std::string caption, std::function<void()> on_click,
                  GameObject* parent, Color color) {
    GameObject& o = e.create(std::move(name), parent);
    o.set_ui_rect(rect);
    o.add<Image>().color = color;
    auto& label = o.add<Text>();
    label.text = std::move(caption);
    label.font_size = 30;
    auto& button = o.add<Button>();
    button.on_click.push_back(std::move(on_click));
    return button;
}

}  // namespace rf::content
