#pragma once
// What the pointer and the keyboard do to the UI, decided once per frame in frame phase 1
// from the latched input: which widget is under the pointer (hover), where a press began and
// whether it still holds (pressed), a slider dragged, the input field being typed into
// (focus) and the button clicks that a press and release on the same button make. Every
// shell (desktop, phone, the headless driver) goes through here; renderers only read it.
#include <string>
#include <vector>

#include "platform/engine/object.h"

namespace rf {

class Button;
class Engine;
class Input;
class InputField;

/// How a widget looks now, for whoever draws it.
struct WidgetState {
    bool hovered = false;    // the pointer is over it (and no other press is going on)
    bool pressed = false;    // a press began on it and the pointer is still over it
    bool disabled = false;   // a button that cannot be pressed now
    bool focused = false;    // the input field being typed into
};

class UiInput {
public:
    /// Frame phase 1: hit-tests the latched pointer against the active UI (top first),
    /// updates hover, press, slider drag and focus, applies what was typed, and tells
    /// `input` whether this frame's press belongs to the UI. Clicks wait for deliver_clicks.
    void update(Engine& engine, Input& input);
    /// Runs the click listeners of the buttons clicked in this frame's update, in order.
    void deliver_clicks(Engine& engine);

    /// Clicks `button` now, as a tap on it would (a scripted click between frames): false
    /// when it is inactive or not interactable.
    bool click(Button& button);

    WidgetState state(const GameObject& object) const;
    ObjectId hovered() const { return hovered_; }
    ObjectId pressed() const { return pressed_; }

    /// The input field being typed into, or null.
    InputField* focused_field(const Engine& engine) const;
    /// Its text while it is typed (committed to the field when editing ends).
    const std::string& edit_text() const { return edit_; }
    /// True while a field has the keyboard: keys are then not the game's.
    bool typing() const { return focused_ != 0; }
    /// Gives `field` the keyboard, starting from its text; null ends editing.
    void focus(InputField* field);
    /// Writes the edited text into the focused field and lets go of the keyboard.
    void commit(Engine& engine);

private:
    void apply_edits(Engine& engine, const Input& input);

    ObjectId hovered_ = 0;
    ObjectId pressed_ = 0;     // where the current press began (0: not on a widget)
    ObjectId focused_ = 0;
    bool captured_ = false;    // the current press belongs to the UI
    bool release_capture_ = false;
    std::string edit_;
    std::vector<ObjectId> clicks_;
    std::vector<ObjectId> submits_;   // fields Enter was pressed in
};

}  // namespace rf
