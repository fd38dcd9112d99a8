// The diagnostic tools in the game: one frame-rate overlay for the whole run, hidden until F3
// and kept across every scene load, and the texture crop on the level selection.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/host/headless_game.h"
#include "diagnostics/CropImage.h"
#include "diagnostics/EasyFramerateCounter.h"
#include "platform/base/log.h"
#include "platform/engine/ui.h"

namespace rf {
namespace {

RunOptions headless_run() {
    RunOptions options;
    options.headless = true;
    return options;
}

// Counts through the engine's whole object list, so a second overlay left by a scene load shows up
// as 2, which a lookup that returns a single object could not reveal.
int overlays(Engine& e) {
    int count = 0;
    for (GameObject* o : e.objects())
        if (o->get<EasyFramerateCounter>()) ++count;
    return count;
}

TEST(DiagnosticTools, TheOverlayIsHiddenAtStartAndF3ShowsIt) {
    HeadlessGame game(headless_run());
    Engine& e = game.engine();
    game.advance(2);
    auto* counter = e.find_component<EasyFramerateCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->visible);
    // Hidden means more than a flag: the text must be empty and the panel, a separate object, must
    // be inactive.
    EXPECT_EQ(counter->FramerateCounterText->text, "");
    EXPECT_FALSE(e.find_any("FramerateCounter/Panel")->active_self()) << "no backdrop while hidden";

    // The key goes down and up before the next frame is advanced, so a tap shorter than a frame
    // must still count as a press.
    e.input().press_key("F3");
    e.input().release_key("F3");
    game.advance(1);
    EXPECT_TRUE(counter->visible);
    const std::string& text = counter->FramerateCounterText->text;
    // A search starting at 0 with rfind can match only at the very start, so this is a prefix
    // check; the two finds below accept their text anywhere.
    EXPECT_EQ(text.rfind("CPU: ", 0), 0u) << text;
    EXPECT_NE(text.find("GPU: headless VRAM :0"), std::string::npos) << text;
    EXPECT_NE(text.find("FPS: "), std::string::npos) << text;
    EXPECT_TRUE(e.find_any("FramerateCounter/Panel")->active_self());
}

TEST(DiagnosticTools, OneOverlaySurvivesEverySceneLoad) {
    HeadlessGame game(headless_run());
    Engine& e = game.engine();
    game.advance(1);
    GameObject* overlay = e.find_any("FramerateCounter");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->survives_loads());
    // Scene 1 comes up twice, so loading a scene that has been loaded before is covered as well.
    for (const int scene : {1, 2, 0, 1}) {
        e.load_scene_now(scene);
        game.advance(1);
        // Compares pointers: the very same object must still be there, and an identical new one
        // would fail.
        EXPECT_EQ(e.find_any("FramerateCounter"), overlay) << "scene " << scene;
        EXPECT_EQ(overlays(e), 1) << "scene " << scene;
    }
}

TEST(DiagnosticTools, TheLevelSelectionCropsTheSelectedTableDesign) {
    HeadlessGame game(headless_run());
    Engine& e = game.engine();
    e.load_scene_now(1);
    game.advance(1);
    auto* crop = e.find_component<CropImage>();
    ASSERT_NE(crop, nullptr);
    ASSERT_NE(crop->t, nullptr);
    // Empties the log so that lines[0] below is the first line written after the key press, not
    // one from the scene load.
    log_take();
    e.input().press_key("A");
    game.advance(1);
    const auto lines = log_take();
    ASSERT_GE(lines.size(), 3u);
    // Built from the texture in use, so the check does not depend on the dimensions of the
    // selected design.
    const std::string size = "w " + std::to_string(crop->t->width) + " h " + std::to_string(crop->t->height);
    EXPECT_EQ(lines[0].text, size);
    EXPECT_TRUE(std::filesystem::exists(CropImage::OutputPath(game.data_folder())));
}

}  // namespace
}  // namespace rf
