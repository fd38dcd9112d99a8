// Frames that show nothing new are not drawn again, and whatever the player would see change
// is drawn; what lies under a modal panel's dimming is shown from a kept picture while it
// stays as it was, the same picture as drawing it anew.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "desktop_test_support.h"
#include "platform/engine/renderable.h"
#include "platform/engine/ui.h"
#include "scenes/content/game_meshes.h"

namespace rf {
namespace {

using test::Picture;

/// The largest difference of any channel of any pixel (the GL's copy of a kept picture may
/// round a channel by one).
int largest_difference(const Picture& a, const Picture& b) {
    if (a.rgba.size() != b.rgba.size()) return 255;
    int most = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) most = std::max(most, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return most;
}

/// A small match-like screen: a lit box in front of the camera, a HUD strip with a text, and
/// (when `paused`) a dimming over everything with a panel on it.
void build_screen(Engine& e, bool paused) {
    test::add_camera(e, {0, 1, -5});
    auto& box = e.create("Box");
    box.set_position({0, 1, 0});
    auto& r = box.add<MeshRenderer>();
    r.mesh = content::mesh("box");
    r.size = {1, 1, 1};
    r.material = std::make_shared<Material>();
    r.material->color = {0.8f, 0.2f, 0.2f, 1};
    auto& strip = e.create("Strip");
    strip.set_ui_rect({0, 0, 1280, 100});
    strip.add<Image>().color = {0.1f, 0.1f, 0.2f, 1};
    auto& score = e.create("Score", &strip);
    score.set_ui_rect({500, 10, 280, 80});
    score.add<Text>().text = "3 : 2";
    if (!paused) return;
    auto& dim = e.create("Dim");
    dim.set_ui_rect({0, 0, 1280, 720});
    dim.add<Image>().color = {0, 0, 0, 0.6f};
    auto& panel = e.create("Panel", &dim);
    panel.set_ui_rect({440, 200, 400, 300});
    auto& image = panel.add<Image>();
    image.color = {0.1f, 0.13f, 0.23f, 0.97f};
    image.corner_radius = 20;
    image.shadow = true;
    auto& label = e.create("Label", &panel);
    label.set_ui_rect({440, 220, 400, 60});
    label.add<Text>().text = "Paused";
}

class StillFrames : public ::testing::Test {
protected:
    /// One frame of the play loop: the game's frame, then drawing when something changed.
    bool frame() {
        f.engine().frame(1.0 / 60);
        const bool drawn = f.shell().render_if_changed(f.engine());
        f.shell().present();
        return drawn;
    }
    test::ShellFixture f;
};

struct Change {
    const char* what;
    std::function<void(Engine&)> apply;
};

TEST_F(StillFrames, NothingChangedNothingDrawnAnythingChangedDrawn) {
    const Change changes[] = {
        {"a text", [](Engine& e) { e.find("Strip/Score")->get<Text>()->text = "4 : 2"; }},
        {"an image's colour", [](Engine& e) { e.find("Strip")->get<Image>()->color = {0.2f, 0.1f, 0.1f, 1}; }},
        {"a thing in the 3D view moves", [](Engine& e) { e.find("Box")->set_position({0.2f, 1, 0}); }},
        {"its colour", [](Engine& e) { e.find("Box")->get<MeshRenderer>()->material->color = {0.2f, 0.8f, 0.2f, 1}; }},
        {"the camera turns", [](Engine& e) { e.find("Main Camera")->set_rotation(Quat::euler_deg(0, 3, 0)); }},
        {"a new picture on the strip",
         [](Engine& e) {
             auto sprite = std::make_shared<Sprite>();
             auto texture = std::make_shared<Texture>("new", 4, 4);
             texture->fill({1, 1, 0, 1});
             sprite->texture = texture;
             e.find("Strip")->get<Image>()->sprite = sprite;
         }},
        {"a panel opens", [](Engine& e) { build_screen(e, true); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        f.load([](Engine& e) { build_screen(e, false); });
        EXPECT_TRUE(frame());
        EXPECT_FALSE(frame());
        EXPECT_FALSE(frame());
        c.apply(f.engine());
        EXPECT_TRUE(frame());
        EXPECT_FALSE(frame());
    }
}

TEST_F(StillFrames, AWindowEventDrawsTheFrameAgain) {
    f.load([](Engine& e) { build_screen(e, false); });
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(f.shell().window().sdl());
    SDL_PushEvent(&exposed);
    f.shell().pump_events(f.engine());
    EXPECT_TRUE(frame());
}

TEST_F(StillFrames, TheKeptPictureUnderAPanelIsTheDrawnOne) {
    f.load([](Engine& e) { build_screen(e, true); });
    // Drawn anew, then into the kept picture, then shown from it.
    const Picture fresh = f.draw();
    f.draw();
    const Picture kept = f.draw();
    EXPECT_LE(largest_difference(fresh, kept), 1);
    // Something under the dimming changes: the picture follows at once.
    f.engine().find("Box")->set_position({1.5f, 1, 0});
    const Picture moved = f.draw();
    EXPECT_GT(largest_difference(moved, kept), 20);
    f.draw();
    EXPECT_LE(largest_difference(f.draw(), moved), 1);
}

TEST_F(StillFrames, ASolidPlateOverTheCanvasShowsItsColourAndWhatIsOnIt) {
    const Color back{0.2f, 0.4f, 0.3f, 1};
    f.load([&](Engine& e) {
        build_screen(e, false);
        auto& plate = e.create("Back");
        plate.set_ui_rect({0, 0, 1280, 720});
        plate.add<Image>().color = back;
        auto& title = e.create("Title", &plate);
        title.set_ui_rect({340, 300, 600, 120});
        auto& t = title.add<Text>();
        t.text = "MENU";
        t.font_size = 80;
        t.align = TextAlign::Center;
        t.color = {1, 1, 1, 1};
    });
    const Picture p = f.draw();
    // The colour to the 8 bits a drawn plate would have had; the text on it; no box behind.
    const test::Rgb corner = p.at(20, 700);
    EXPECT_NEAR(corner.r, 51 / 255.f, 1e-3f);
    EXPECT_NEAR(corner.g, 102 / 255.f, 1e-3f);
    EXPECT_NEAR(corner.b, 77 / 255.f, 1e-3f);
    EXPECT_GT(p.count(340, 300, 940, 420, [](test::Rgb c) { return c.r > 0.9f && c.g > 0.9f; }), 500);
    EXPECT_EQ(p.count(0, 100, 1280, 720, [](test::Rgb c) { return c.r > 0.5f && c.g < 0.3f; }), 0);
}

}  // namespace
}  // namespace rf
