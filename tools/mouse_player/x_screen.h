#pragma once
// The X display as a person at it has it: the game window's picture, and the pointer and its
// left button, moved through the X server's test extension exactly as a real mouse moves them.
#include <string>

#include "picture.h"

typedef struct _XDisplay Display;

namespace mouse_player {

class XScreen {
public:
    /// Opens $DISPLAY; throws std::runtime_error when there is none or it lacks the test extension.
    XScreen();
    ~XScreen();
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    /// Looks for a mapped top-level window named `title`; true once it is found.
    bool find_window(const std::string& title);
    /// The window's picture now; false when it could not be read (the window went away).
    bool grab(Frame& frame);

    /// Pointer positions are in the window's pixels.
    void move_pointer(int x, int y);
    void press();
    void release();
    bool pressed() const { return pressed_; }

private:
    Display* display_ = nullptr;
    unsigned long window_ = 0;
    int origin_x_ = 0, origin_y_ = 0;   // the window's place on the screen
    bool pressed_ = false;
};

}  // namespace mouse_player
