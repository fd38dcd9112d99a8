/*
 * Puts a smoothed frame rate, preceded by cached device and quality texts, into a label. start()
 * fills the caches; each update() handles the toggle key first and then, while visible, folds the
 * frame's time into deltaTime and rebuilds the whole label. After that, the caches are refilled
 * only when the overlay is shown again.
 */
#include "diagnostics/EasyFramerateCounter.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace {
constexpr float kSmoothing = 0.1f;
constexpr int kMostFrames = 2147483647;
}  // namespace

void EasyFramerateCounter::start() { Initialisation(); }

void EasyFramerateCounter::update() {
    KeyToggle();
    if (visible) Build();
}

void EasyFramerateCounter::Initialisation() {
    const rf::DeviceInfo& device = engine().app().device;
    pcSpecs = "CPU: " + device.processor_type + " " + std::to_string(device.processor_count) + " cores \n" +
              "RAM: " + std::to_string(device.system_memory_mb) + " MB\n" + "GPU: " + device.graphics_device +
              " VRAM :" + std::to_string(device.graphics_memory_mb);

    qualityLevels = device.quality_levels;
    const int level = device.quality_level;
    // The level indexes the list of names, so a level outside it, or an empty list, reads as
    // unknown.
    const std::string level_name =
        level >= 0 && level < int(qualityLevels.size()) ? qualityLevels[std::size_t(level)] : "unknown";
    qualitySettings = "Quality Settings: " + level_name + "\n" + "Display: " + std::to_string(device.display_width) +
                      " x " + std::to_string(device.display_height) + " @ " +
                      std::to_string(device.display_refresh_hz) + "Hz";
}

void EasyFramerateCounter::KeyToggle() {
    if (keyCode.empty() || !engine().input().key_up(keyCode)) return;
    if (visible) {
        visible = false;
        // Build no longer runs while hidden, so without this the last text would stay on screen.
        if (FramerateCounterText) FramerateCounterText->text.clear();
    } else {
        visible = true;
        Initialisation();   // the device and its quality level may have changed meanwhile
    }
}

// The average starts at 0, so early readings run high: with steady 0.02 s frames it goes 0.002,
// then 0.0038, showing about 500 and 263 before nearing 50.
void EasyFramerateCounter::Build() {
    // The real pace of frames: the game's time scale (1.5 in play, 0 in a pause) must not
    // make the machine look faster or stopped.
    deltaTime += (engine().unscaled_delta_time() - deltaTime) * kSmoothing;
    if (FramerateCounterText) FramerateCounterText->text = GetSettings() + Display(FrameRate(deltaTime));
}

int EasyFramerateCounter::FrameRate(float smoothed) {
    const float rate = 1.0f / smoothed;
    // Also catches infinity (a smoothed time of 0) and NaN, which no int can hold.
    if (!(rate < 2147483648.0f)) return kMostFrames;
    return int(rate);
}

const char* EasyFramerateCounter::ColourTag(int rate, float target) {
    if (float(rate) < target) return "<color=#ff0000ff>";
    // Whole rates make exact equality workable: a target of 30 is yellow only at 30, and a target
    // of 59.5 never is.
    if (float(rate) == target) return "<color=#ffff00ff>";
    return "<color=#00ff00ff>";
}

std::string EasyFramerateCounter::GetSettings() const {
    std::string text;
    if (PcSpecs) text += pcSpecs;
    if (QualitySpecs) text += "\n\n" + qualitySettings + "\n\n";
    return text;
}

std::string EasyFramerateCounter::Display(int rate) const {
    return "FPS: " + std::string(ColourTag(rate, targetFrameRate)) + std::to_string(rate) + "</color>";
}
