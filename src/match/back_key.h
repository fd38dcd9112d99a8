#pragma once
// The phone's back key (Escape on a desktop) as every scene reads it. Each frame it is held is
// one more step back along a chain of panels, so a long press walks back through them; but a
// press that closed something on top (a popup, a dialog, the pause panel) or opened one ends
// there, and only a new press acts again. A key still held from the scene before never acts.
#include "platform/engine/input.h"

class BackKeyPress {
public:
    static constexpr const char* kKey = "Escape";

    /// True when the key may act in this frame: held, and its press not yet spent.
    bool acts(const rf::Input& input) {
        if (input.key_down(kKey)) spent_ = false;
        if (!input.key_held(kKey)) {
            spent_ = false;
            return false;
        }
        return !spent_;
    }
    /// What the key did ends this press: it does nothing more until it is pressed again.
    void spend() { spent_ = true; }

private:
    bool spent_ = true;   // a press that began before this scene is not this scene's
};
