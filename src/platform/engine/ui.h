#pragma once
// UI widgets. They live on objects with a rectangle on the 1280 x 720 canvas; the desktop
// shell draws them and feeds clicks and typing back, the driver does the same by script.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/texture.h"

namespace rf {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
public:
    std::string text;
    Color color = Color::white();
    float font_size = 28;
    TextAlign align = TextAlign::Center;
    /// When false the text is shown literally (a name the player typed): tags are not read.
    bool rich = true;
    /// Drawn in the fixed-width face (columns of figures, the diagnostics overlay).
    bool monospace = false;
};

class Image : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    /// When false the image is only drawn: presses go through to what lies under it.
    bool takes_pointer = true;
    float corner_radius = 0;          // canvas pixels; rounds a plain colour plate
    Color outline{0, 0, 0, 0};        // a rim of outline_width pixels, none when transparent
    float outline_width = 0;
    bool shadow = false;              // a soft shadow below it (panels)
};

/// Fades its object and everything below it in, rising a little, whenever it is shown again:
/// over `seconds` of unscaled time, so a panel moves the same on a paused game.
class UiFade : public Component {
public:
    float seconds = 0.15f;
    float rise = 12;   // canvas pixels it comes up from

    void update() override;
    /// 0..1: how far in it is, as drawn after the frame `engine` last ran (0 when it was not
    /// updated in that frame: it has just been shown and fades in from the next).
    float shown_in(const Engine& engine) const;

private:
    std::int64_t last_frame_ = -2;
    double shown_at_ = 0;
    float progress_ = 0;
};

class Button : public Component {
public:
    bool interactable = true;
    /// Listeners the scene builder binds to the game's public operations, called in order.
    std::vector<std::function<void()>> on_click;

    /// Presses the button: nothing happens unless it is active and interactable.
    bool click();
};

class InputField : public Component {
public:
    int character_limit = 0;   // 0 = no limit
    std::string placeholder;
    std::function<void(const std::string&)> on_end_edit;
    /// Enter while typing in the field: the edit is written first, then this runs (like a click).
    std::function<void()> on_submit;

    const std::string& text() const { return text_; }
    /// Sets the text, cut to the character limit (counted in UTF-8 characters, never splitting one).
    void set_text(const std::string& text);

private:
    std::string text_;
};

class Slider : public Component {
public:
    std::function<void(float)> on_value_changed;
    float value() const { return value_; }
    /// Sets the value, kept within 0..1.
    void set_value(float v);

private:
    float value_ = 0;
};

}  // namespace rf
