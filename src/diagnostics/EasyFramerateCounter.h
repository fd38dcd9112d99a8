#pragma once
// The frame-rate overlay: the smoothed frame rate coloured against a target, after the
// machine's processor, memory and graphics device and the quality level and display mode.
// Releasing `keyCode` hides it (the text empties) or shows it again with fresh device facts.
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace rf {
class Text;
}

class EasyFramerateCounter : public rf::Component {
public:
    bool PcSpecs = true;           // show the device block
    bool QualitySpecs = true;      // show the quality and display block
    bool visible = true;           // shown and updated
    float targetFrameRate = 30;    // only colours the number; the engine's pace is not touched
    std::string keyCode;           // the key that toggles the overlay
    rf::Text* FramerateCounterText = nullptr;
    float deltaTime = 0;           // smoothed frame time, seconds
    std::string pcSpecs;
    std::string qualitySettings;
    std::vector<std::string> qualityLevels;

    void start() override;
    void update() override;

    /// The whole number shown for a smoothed frame time: 1 / `smoothed`, truncated, and
    /// 2147483647 when that is too large for an int (a frame time of 0 included).
    static int FrameRate(float smoothed);
    /// The colour tag for `rate` against `target`: red below, yellow on it, green above.
    static const char* ColourTag(int rate, float target);

private:
    void Initialisation();
    void KeyToggle();
    void Build();
    std::string GetSettings() const;
    std::string Display(int rate) const;
};
