// The texts say what the player does on the device in hand: a desktop's mouse ("click", "drag
// with the mouse", "Esc"), a finger on a phone or on a touch screen ("tap", "drag your
// finger"), whatever the platform says otherwise. Every text of the menu (its shop panels
// included) and of the first match (its how-to card and the tutorial's steps) is read.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/host/headless_game.h"
#include "app/host/state_dump.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"

namespace rf {
namespace {

/// Every text the scene's objects hold, shown or not, one per line.
std::string texts_of(Engine& engine) {
    const std::string dump = dump_state(engine);
    static const std::regex text("\"text\":\"((?:[^\"\\\\]|\\\\.)*)\"");
    std::string out;
    for (std::sregex_iterator it(dump.begin(), dump.end(), text), end; it != end; ++it) out += (*it)[1].str() + "\n";
    return out;
}

struct Device {
    const char* what;
    Platform platform;
    bool touch_screen;
    bool mouse_words;
};

class DeviceWording : public ::testing::TestWithParam<Device> {};

TEST_P(DeviceWording, MenuAndFirstMatchNameTheDevicesPointer) {
    const Device d = GetParam();
    RunOptions options;
    options.headless = true;
    log_set_echo(false);
    HeadlessGame game(options, [&d](Engine& e) {
        e.app().platform = d.platform;
        e.app().device.touch_screen = d.touch_screen;
    });
    Engine& engine = game.engine();
    std::string texts = texts_of(engine);
    LevelManager::InstructionCounter = 0;   // the first match of the run shows how to play
    GameManager::Instance().CurrentLevel = 1;   // the tutorial's level
    engine.load_scene_now(2);
    texts += texts_of(engine);

    const std::regex mouse("mouse|click|\\bEsc\\b", std::regex::icase);
    const std::regex finger("finger|\\bTap\\b", std::regex::icase);
    if (d.mouse_words) {
        EXPECT_TRUE(std::regex_search(texts, std::regex("Drag with the mouse"))) << texts;
        EXPECT_TRUE(std::regex_search(texts, std::regex("Esc: back"))) << texts;
        EXPECT_TRUE(std::regex_search(texts, std::regex("Click Buy"))) << texts;
        EXPECT_FALSE(std::regex_search(texts, finger)) << texts;
    } else {
        EXPECT_FALSE(std::regex_search(texts, mouse)) << texts;
        EXPECT_TRUE(std::regex_search(texts, std::regex("Drag your finger"))) << texts;
        EXPECT_TRUE(std::regex_search(texts, std::regex("Tap the pause button"))) << texts;
        EXPECT_TRUE(std::regex_search(texts, std::regex("Tap Buy"))) << texts;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceWording,
                         ::testing::Values(Device{"Desktop", Platform::Desktop, false, true},
                                           Device{"TouchScreenBrowser", Platform::Desktop, true, false},
                                           Device{"Phone", Platform::Android, false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace rf
