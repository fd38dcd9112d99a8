#pragma once
// A short line for the player about a video they asked for ("no video right now", "skipped,
// no coins"). It puts a strip over whatever screen is shown, above everything else, and takes
// it away after a few seconds of real time, so it also goes while the game is held.
#include <string>

#include "platform/engine/component.h"

namespace rf {
class GameObject;
class Text;
}  // namespace rf

class VideoNotice : public rf::Component {
public:
    /// How long a line stays, in unscaled seconds.
    float shownSeconds = 3.5f;

    /// Shows `text`, replacing a line still shown.
    void Say(const std::string& text);
    /// The line on the screen now, empty when none.
    std::string Shown() const;

    void update() override;
    void on_destroy() override;

private:
    void Hide();
    rf::GameObject* strip_ = nullptr;
    rf::Text* label_ = nullptr;
    float left_ = 0;
};
