#pragma once
// Input latched once per frame: the pointer (the finger, or the mouse on a desktop) in window
// pixels with the origin top-left, and keys by name ("Escape" is the phone's back key).
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

struct Pointer {
    float x = 0, y = 0;
    bool held = false;      // primary button or finger is down
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    bool cancelled = false; // went up without being let go (the window lost the pointer): clicks nothing
};

/// One edit typed into the focused input field: text to insert, or an editing key.
struct TextEdit {
    enum class Kind { Insert, Backspace, Commit, Submit };   // Submit: Enter, which ends the edit and confirms
    Kind kind = Kind::Insert;
    std::string text;   // UTF-8, for Insert
};

class Input {
public:
    // What the frame sees.
    /// The pointer as game code sees it: while a press belongs to the UI (it began on a widget
    /// or on a panel) the button reads as up, so the press never drags anything in the game.
    const Pointer& pointer() const { return game_pointer_; }
    /// The pointer as it is, for the UI's hit-testing.
    const Pointer& ui_pointer() const { return pointer_; }
    /// What was typed for the focused input field since the last frame, in order.
    const std::vector<TextEdit>& text_edits() const { return edits_; }
    bool key_down(std::string_view key) const { return down_.count(std::string(key)) > 0; }
    bool key_held(std::string_view key) const { return held_.count(std::string(key)) > 0; }
    bool key_up(std::string_view key) const { return up_.count(std::string(key)) > 0; }

    // What the shell or the driver feeds in between frames.
    void set_pointer(float x, float y) { raw_x_ = x; raw_y_ = y; }
    void set_pointer_button(bool held) {
        if (held && !raw_button_) raw_pressed_ = true;
        if (!held && raw_button_) raw_released_ = true;
        raw_button_ = held;
    }
    /// The window lost track of the pointer: the press ends and clicks nothing.
    void cancel_pointer() {
        if (raw_button_) raw_released_ = raw_cancelled_ = true;
        raw_button_ = false;
    }
    void press_key(const std::string& key) { raw_held_.insert(key); raw_down_.insert(key); }
    void release_key(const std::string& key) { raw_held_.erase(key); raw_up_.insert(key); }
    /// Typed text or an editing key for the focused input field (the shell's text events).
    void type_text(std::string utf8) { raw_edits_.push_back({TextEdit::Kind::Insert, std::move(utf8)}); }
    void type_key(TextEdit::Kind kind) { raw_edits_.push_back({kind, {}}); }

    /// The UI's verdict for this frame (frame phase 1, after hit-testing): a captured press
    /// is hidden from game code.
    void set_pointer_captured(bool captured) {
        captured_ = captured;
        game_pointer_ = pointer_;
        if (captured) game_pointer_.held = game_pointer_.pressed = game_pointer_.released = false;
    }

    /// Hides this frame's keys from everything that reads them after this call: something that
    /// owns the whole screen (a full-screen ad) answers them and the game must not.
    void withhold_keys() {
        down_.clear();
        held_.clear();
        up_.clear();
    }

    /// Turns what was fed since the last frame into this frame's state (frame phase 1).
    void latch() {
        pointer_.x = raw_x_;
        pointer_.y = raw_y_;
        pointer_.pressed = raw_pressed_;
        pointer_.released = raw_released_;
        pointer_.cancelled = raw_cancelled_;
        pointer_.held = raw_button_ || raw_pressed_;  // a click inside one frame still counts as down
        raw_pressed_ = raw_released_ = raw_cancelled_ = false;
        down_ = std::move(raw_down_);
        up_ = std::move(raw_up_);
        held_ = raw_held_;
        for (auto& k : down_) held_.insert(k);
        raw_down_.clear();
        raw_up_.clear();
        edits_ = std::move(raw_edits_);
        raw_edits_.clear();
        game_pointer_ = pointer_;
        // A press that belonged to the UI stays the UI's until the button comes up.
        if (captured_) set_pointer_captured(true);
    }

private:
    Pointer pointer_, game_pointer_;
    bool captured_ = false;
    std::vector<TextEdit> edits_, raw_edits_;
    std::set<std::string> down_, held_, up_;
    float raw_x_ = 0, raw_y_ = 0;
    bool raw_button_ = false, raw_pressed_ = false, raw_released_ = false, raw_cancelled_ = false;
    std::set<std::string> raw_held_, raw_down_, raw_up_;
};

}  // namespace rf
