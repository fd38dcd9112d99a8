/*
 * Turns each frame's latched pointer and text edits into hover, press, drag, focus and click
 * state. update has to run before deliver_clicks: it queues the ids of clicked buttons and
 * submitted fields, which deliver_clicks looks up again before running their listeners. Slider
 * changes and finished edits do not wait; their callbacks run inside update. Widgets are held as
 * ids, 0 for none, and typed text stays in edit_ until commit writes it to the field.
 */
#include "platform/engine/ui_input.h"

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_order.h"

namespace rf {
namespace {

template <class T>
T* active_component(const GameObject& object) {
    T* t = object.get<T>();
    return t && t->active() ? t : nullptr;
}

/// Bytes of the last UTF-8 character of `s` (0 for an empty string).
std::size_t last_character_length(const std::string& s) {
    // Steps back over continuation bytes (10xxxxxx) to the lead byte: for C3 A9, n goes from 2 to
    // 1 and the result is 2 - 0 = 2.
    std::size_t n = s.size();
    while (n > 0 && (static_cast<unsigned char>(s[n - 1]) & 0xC0) == 0x80) --n;
    return n > 0 ? s.size() - (n - 1) : 0;
}

std::size_t utf8_length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

void UiInput::update(Engine& engine, Input& input) {
    const Pointer& p = input.ui_pointer();
    const auto& order = ui_draw_order(engine);
    const UiHit hit = ui_hit_at(order, p.x, p.y);
    hovered_ = hit.widget ? hit.widget->id() : 0;

    // The press whose release the game did not see last frame is over now.
    if (release_capture_) captured_ = release_capture_ = false;
    // A widget hidden or gone while held loses the press, so its release clicks nothing; captured_
    // stays, so the press still belongs to the UI.
    if (GameObject* o = pressed_ ? engine.object_by_id(pressed_) : nullptr; !o || !o->active_in_hierarchy()) pressed_ = 0;
    if (focused_ && !focused_field(engine)) focus(nullptr);   // the field went away
    // What was typed came before this frame's press, which may end the edit.
    apply_edits(engine, input);

    // Handled before the release below, so a press and release latched in the same frame still
    // make a click.
    if (p.pressed) {
        pressed_ = hovered_;
        captured_ = hit.covered;
        // A press anywhere but on the field being edited ends the edit.
        if (focused_ && pressed_ != focused_) commit(engine);
    }
    // With x 100 and width 200, a pointer at 150 gives 0.25; one at 350 gives 1.25, which
    // set_value clamps to 1.
    if (pressed_ && p.held) {
        // Dragging a slider sets its value from the pointer, even beyond its ends.
        if (GameObject* o = engine.object_by_id(pressed_))
            if (Slider* slider = active_component<Slider>(*o); slider && o->ui_rect()->width > 0)
                slider->set_value((p.x - o->ui_rect()->x) / o->ui_rect()->width);
    }
    if (p.released) {
        if (pressed_ && pressed_ == hovered_ && !p.cancelled) {
            GameObject* o = engine.object_by_id(pressed_);
            if (o && active_component<Button>(*o)) clicks_.push_back(pressed_);
            // Focusing the same field again would reload its stored text over what has been typed
            // so far.
            if (InputField* field = o ? active_component<InputField>(*o) : nullptr; field && focused_ != pressed_)
                focus(field);
        }
        pressed_ = 0;
        release_capture_ = captured_;
    }
    input.set_pointer_captured(captured_);
}

void UiInput::apply_edits(Engine& engine, const Input& input) {
    InputField* field = focused_field(engine);
    if (!field) return;
    for (const TextEdit& edit : input.text_edits()) {
        switch (edit.kind) {
            case TextEdit::Kind::Insert:
                for (std::size_t i = 0; i < edit.text.size();) {
                    // Character by character, so the limit never splits one.
                    unsigned char c = static_cast<unsigned char>(edit.text[i]);
                    // The lead byte gives the length, for example 3 for E2; an incomplete
                    // character at the end is dropped.
                    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
                    if (i + len > edit.text.size()) break;
                    if (field->character_limit > 0 && int(utf8_length(edit_)) >= field->character_limit) break;
                    edit_ += edit.text.substr(i, len);
                    i += len;
                }
                break;
            case TextEdit::Kind::Backspace: edit_.resize(edit_.size() - last_character_length(edit_)); break;
            case TextEdit::Kind::Commit: commit(engine); return;
            case TextEdit::Kind::Submit:
                // Delivered with the clicks, so the game hears Enter where it hears a button.
                submits_.push_back(field->object().id());
                commit(engine);
                return;
        }
    }
}

void UiInput::deliver_clicks(Engine& engine) {
    // The loops run on local lists. An earlier listener may remove or disable a later button, so
    // each id is looked up afresh and Button::click checks the state again.
    const auto clicks = std::move(clicks_);
    clicks_.clear();
    for (ObjectId id : clicks)
        if (GameObject* o = engine.object_by_id(id))
            if (Button* b = o->get<Button>()) click(*b);
    const auto submits = std::move(submits_);
    submits_.clear();
    for (ObjectId id : submits)
        if (GameObject* o = engine.object_by_id(id); o && o->active_in_hierarchy())
            if (InputField* f = active_component<InputField>(*o); f && f->on_submit) f->on_submit();
}

bool UiInput::click(Button& button) { return button.click(); }

WidgetState UiInput::state(const GameObject& object) const {
    WidgetState s;
    const ObjectId id = object.id();
    if (const Button* b = active_component<Button>(object); b && !b->interactable) s.disabled = true;
    // Dragging off a held widget ends its pressed look but keeps pressed_, so coming back restores
    // it; meanwhile no other widget shows as hovered.
    s.pressed = pressed_ == id && hovered_ == id;
    s.hovered = hovered_ == id && (pressed_ == 0 || pressed_ == id);
    s.focused = focused_ == id;
    return s;
}

InputField* UiInput::focused_field(const Engine& engine) const {
    GameObject* o = focused_ ? engine.object_by_id(focused_) : nullptr;
    return o && o->active_in_hierarchy() && !o->destroy_pending() ? active_component<InputField>(*o) : nullptr;
}

// Replaces edit_ without saving it, so a caller that wants to keep the typed text must call commit
// first.
void UiInput::focus(InputField* field) {
    focused_ = field ? field->object().id() : 0;
    edit_ = field ? field->text() : std::string();
}

void UiInput::commit(Engine& engine) {
    if (InputField* field = focused_field(engine)) field->set_text(edit_);
    focus(nullptr);
}

}  // namespace rf
