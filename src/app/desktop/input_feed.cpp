/*
 * Turns SDL events into calls on the game's Input and reports whether each event was taken. Mouse
 * and finger positions pass through the canvas layout to one shared pointer, while keys go by the
 * names key_name() gives. Two things are remembered between events: the finger acting as pointer
 * and the keys reported as down. They keep releases matched to presses when typing starts or focus
 * is lost in between.
 */
#include "app/desktop/input_feed.h"

#include <SDL.h>

#include "platform/render/canvas_layout.h"
#include "platform/engine/input.h"

namespace rf {

std::string key_name(int key) {
    // SDL numbers the letters consecutively, so SDLK_a + 2 gives "C".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char('0' + (key - SDLK_0)));
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + key - SDLK_F1);
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return "Escape";
        case SDLK_SPACE: return "Space";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "Return";
        default: return {};
    }
}

bool InputFeed::feed(const SDL_Event& e, const CanvasLayout& layout, Input& input, bool typing) {
    float cx = 0, cy = 0;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;   // the finger events carry it
            layout.window_to_canvas(float(e.motion.x), float(e.motion.y), cx, cy);
            input.set_pointer(cx, cy);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a touch as a mouse click; taking both would press the pointer
            // twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            layout.window_to_canvas(float(e.button.x), float(e.button.y), cx, cy);
            input.set_pointer(cx, cy);
            input.set_pointer_button(e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down claims the pointer. With finger 5 down, finger 6 fails the
            // next test, and it stays ignored after 5 lifts until it touches down anew.
            if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = e.tfinger.fingerId;
            if (e.tfinger.fingerId != finger_) return false;
            // Finger positions come as fractions of the window.
            layout.window_to_canvas(e.tfinger.x * layout.window_width, e.tfinger.y * layout.window_height, cx, cy);
            // The position is set before the button, so a press lands where the finger is.
            input.set_pointer(cx, cy);
            if (e.type == SDL_FINGERDOWN) input.set_pointer_button(true);
            if (e.type == SDL_FINGERUP) {
                input.set_pointer_button(false);
                finger_ = -1;
            }
            return true;
        }
        case SDL_TEXTINPUT:
            if (!typing) return false;
            input.type_text(e.text.text);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Only key-down events are diverted. A key-up still goes on below, so a key held since
            // before typing began is released in the game.
            if (typing && e.type == SDL_KEYDOWN) {
                // Editing keys go to the focused field; Return confirms it, the back key only ends the edit.
                switch (e.key.keysym.sym) {
                    case SDLK_BACKSPACE: input.type_key(TextEdit::Kind::Backspace); return true;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: input.type_key(TextEdit::Kind::Submit); return true;
                    case SDLK_ESCAPE: input.type_key(TextEdit::Kind::Commit); return true;
                    // Printable characters arrive as SDL_TEXTINPUT instead.
                    default: return false;
                }
            }
            const std::string name = key_name(e.key.keysym.sym);
            if (name.empty() || name == "F11") return false;   // F11 is the window's fullscreen key
            if (e.type == SDL_KEYDOWN) {
                if (typing || e.key.repeat) return false;
                held_.insert(name);
                input.press_key(name);
            } else {
                // Only keys the game saw go down come up (one pressed while typing never went down).
                if (!held_.erase(name)) return false;
                input.release_key(name);
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            // A window that loses the keyboard never hears its keys and button come up.
            if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
            input.cancel_pointer();
            for (const std::string& name : held_) input.release_key(name);
            // With the set empty, a late key-up for one of these keys finds nothing to erase and
            // is not released twice.
            held_.clear();
            finger_ = -1;
            return true;
        default: return false;
    }
}

}  // namespace rf
