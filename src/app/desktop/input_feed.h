#pragma once
// Window events as the game's input: the mouse or the first finger on the screen is the
// pointer, mapped from window coordinates onto the 1280 x 720 canvas; keys go by the names
// the game uses ("Escape" is the phone's back key, "A".."Z", "0".."9", "F1".."F12",
// "Space", "Return").
#include <set>
#include <string>

typedef union SDL_Event SDL_Event;

namespace rf {

class Input;
struct CanvasLayout;

/// The game's name for an SDL key code; empty for keys the game does not know.
std::string key_name(int sdl_keycode);

class InputFeed {
public:
    /// Feeds `event` into `input`. `typing`: an input field has the keyboard, so typed text
    /// and the editing keys go to it and keys stay out of the game. Returns true when the
    /// event was the game's pointer, a key or typing.
    bool feed(const SDL_Event& event, const CanvasLayout& layout, Input& input, bool typing);

private:
    long long finger_ = -1;   // the finger that acts as the pointer, -1 for none
    std::set<std::string> held_;   // keys the game saw go down
};

}  // namespace rf
