#include "platform/engine/ui.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace rf {

bool Button::click() {
    if (!active() || !interactable) return false;
    // A listener may switch panels or load a scene; call a copy so that stays safe.
    auto listeners = on_click;
    for (auto& listener : listeners)
        if (listener) listener();
    return true;
}

void InputField::set_text(const std::string& text) {
    if (character_limit <= 0) {
        text_ = text;
    } else {
        std::size_t i = 0;
        int count = 0;
        while (i < text.size() && count < character_limit) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
            if (i + len > text.size()) len = 1;
            i += len;
            ++count;
        }
        text_ = text.substr(0, i);
    }
    if (on_end_edit) on_end_edit(text_);
}

void UiFade::update() {
    const Engine& e = engine();
    // Not updated last frame: it was hidden (or is new), so it is being shown now.
    if (e.frame_count() != last_frame_ + 1) shown_at_ = e.unscaled_time();
    last_frame_ = e.frame_count();
    progress_ = seconds > 0 ? std::clamp(float((e.unscaled_time() - shown_at_) / seconds), 0.f, 1.f) : 1.f;
}

float UiFade::shown_in(const Engine& e) const { return last_frame_ + 1 == e.frame_count() ? progress_ : 0.f; }

void Slider::set_value(float v) {
    float clamped = std::clamp(v, 0.f, 1.f);
    if (!(clamped == clamped)) clamped = 0;  // NaN
    if (clamped == value_) return;
    value_ = clamped;
    if (on_value_changed) on_value_changed(value_);
}

}  // namespace rf
