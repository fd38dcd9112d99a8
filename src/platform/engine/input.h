#pragma once
// Input latched once per frame: the pointer (the finger, or the mouse on a desktop) in window
// pixels with the origin top-left, and keys by name ("Escape" is the phone's back key).
#include <set>
#include <string>
#include <string_view>

namespace rf {

struct Pointer {
    float x = 0, y = 0;
    bool held = false;      // primary button or finger is down
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
};

class Input {
public:
    // What the frame sees.
    const Pointer& pointer() const { return pointer_; }
    bool key_down(std::string_view key) const { return down_.count(std::string(key)) > 0; }
    bool key_held(std::string_view key) const { return held_.count(std::string(key)) > 0; }
    bool key_up(std::string_view key) const { return up_.count(std::string(key)) > 0; }
    bool any_key_down() const { return !down_.empty(); }

    // What the shell or the driver feeds in between frames.
    void set_pointer(float x, float y) { raw_x_ = x; raw_y_ = y; }
    void set_pointer_button(bool held) {
        if (held && !raw_button_) raw_pressed_ = true;
        if (!held && raw_button_) raw_released_ = true;
        raw_button_ = held;
    }
    void press_key(const std::string& key) { raw_held_.insert(key); raw_down_.insert(key); }
    void release_key(const std::string& key) { raw_held_.erase(key); raw_up_.insert(key); }

    /// Turns what was fed since the last frame into this frame's state (frame phase 1).
    void latch() {
        pointer_.x = raw_x_;
        pointer_.y = raw_y_;
        pointer_.pressed = raw_pressed_;
        pointer_.released = raw_released_;
        pointer_.held = raw_button_ || raw_pressed_;  // a click inside one frame still counts as down
        raw_pressed_ = raw_released_ = false;
        down_ = std::move(raw_down_);
        up_ = std::move(raw_up_);
        held_ = raw_held_;
        for (auto& k : down_) held_.insert(k);
        raw_down_.clear();
        raw_up_.clear();
    }

private:
    Pointer pointer_;
    std::set<std::string> down_, held_, up_;
    float raw_x_ = 0, raw_y_ = 0;
    bool raw_button_ = false, raw_pressed_ = false, raw_released_ = false;
    std::set<std::string> raw_held_, raw_down_, raw_up_;
};

}  // namespace rf
