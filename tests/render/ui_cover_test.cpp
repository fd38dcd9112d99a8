// Where the interface hides the 3D view: only solid, square, full-width plates stacked from the
// top edge count, so the scene is never left undrawn where something of it would show; a solid
// plate over the whole canvas hides everything before it, a dimming holds it under a panel.
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/ui_cover.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_order.h"

namespace rf {
namespace {

// The defaults make a plate that can cover: opaque, with square corners and no picture. It returns
// the Image so that a case can change the one property it is about, or reach the object to add a
// component.
Image& plate(Engine& e, const char* name, UiRect r, Color color = {0.05f, 0.08f, 0.13f, 1}) {
    auto& o = e.create(name);
    o.set_ui_rect(r);
    auto& image = o.add<Image>();
    image.color = color;
    return image;
}

// One row of the table: build fills a new engine, and band is the expected height, measured down
// from the canvas's top edge.
struct BandCase {
    const char* what;
    std::function<void(Engine&)> build;
    float band;
};

// The canvas is 1280 x 720. Most of the cases expecting 0 start from the strip that gives 108 and
// change one thing, so each shows a single reason for refusal. The full-screen panel reaches from
// -10 to 790, but its band is cut to the canvas's 720.
TEST(OpaqueTopBand, CountsOnlySolidSquarePlatesAcrossTheWholeWidthFromTheTop) {
    const BandCase cases[] = {
        {"a solid strip", [](Engine& e) { plate(e, "Strip", {0, 0, 1280, 108}); }, 108},
        {"nothing", [](Engine&) {}, 0},
        {"a strip that does not reach the top", [](Engine& e) { plate(e, "Strip", {0, 10, 1280, 100}); }, 0},
        {"a strip short of the right edge", [](Engine& e) { plate(e, "Strip", {0, 0, 1279, 108}); }, 0},
        {"a see-through strip", [](Engine& e) { plate(e, "Strip", {0, 0, 1280, 108}, {0, 0, 0, 0.95f}); }, 0},
        {"rounded corners", [](Engine& e) { plate(e, "Strip", {0, 0, 1280, 108}).corner_radius = 8; }, 0},
        {"a picture, which may be see-through",
         [](Engine& e) { plate(e, "Strip", {0, 0, 1280, 108}).sprite = std::make_shared<Sprite>(); }, 0},
        {"a button, which dims and tints",
         [](Engine& e) { plate(e, "Strip", {0, 0, 1280, 108}).object().add<Button>(); }, 0},
        {"an inactive strip", [](Engine& e) { plate(e, "Strip", {0, 0, 1280, 108}).object().set_active(false); }, 0},
        {"a strip fading in",
         [](Engine& e) { plate(e, "Strip", {0, 0, 1280, 108}).object().add<UiFade>(); }, 0},
        {"two plates stacked, the lower first",
         [](Engine& e) {
             // The lower plate comes first on purpose: the band must grow from 100 to 150 whatever
             // the order in which the plates are met.
             plate(e, "Lower", {0, 100, 1280, 50});
             plate(e, "Upper", {0, 0, 1280, 100});
         },
         150},
        {"a gap between two plates",
         [](Engine& e) {
             // The upper plate ends at 100 and the lower begins at 101. One uncovered unit is
             // enough to stop the band at 100, as the scene would show through there.
             plate(e, "Upper", {0, 0, 1280, 100});
             plate(e, "Lower", {0, 101, 1280, 50});
         },
         100},
        {"a full-screen panel", [](Engine& e) { plate(e, "Panel", {-10, -10, 1300, 800}); }, 720},
    };
    for (const BandCase& c : cases) {
        // A new engine for each case, so no plate carries over into the next one.
        Engine engine;
        c.build(engine);
        EXPECT_FLOAT_EQ(opaque_top_band(engine, ui_draw_order(engine)), c.band) << c.what;
    }
}

// first_shown and backdrop_end are positions in the draw order. Drawing starts at first_shown, and
// backdrop_end is one past the last full-canvas plate that holds what lies under it; with no such
// plate it equals first_shown. covered says whether a solid plate hides the 3D view.
struct LayersCase {
    const char* what;
    std::function<void(Engine&)> build;
    std::size_t first_shown, backdrop_end;
    bool covered;
};

TEST(UiLayers, PlatesOverTheWholeCanvasHideOrHoldWhatLiesUnderThem) {
    // Some of the cases capture this by reference, so it has to be declared before the table and
    // outlive it.
    const Color dim{0, 0, 0, 0.6f};
    const LayersCase cases[] = {
        {"nothing over the whole canvas", [](Engine& e) { plate(e, "Strip", {0, 0, 1280, 108}); }, 0, 0, false},
        {"a dimming over the HUD, a panel over it",
         [&](Engine& e) {
             // The draw order is Strip 0, Dim 1, Box 2. The dimming hides nothing, so drawing
             // starts at 0, and the backdrop ends just after it, at 2, leaving the box in front.
             plate(e, "Strip", {0, 0, 1280, 108});
             plate(e, "Dim", {0, 0, 1280, 720}, dim);
             plate(e, "Box", {360, 160, 560, 400});
         },
         0, 2, false},
        {"a solid background under the menu",
         [](Engine& e) {
             plate(e, "Back", {0, 0, 1280, 720});
             plate(e, "Card", {100, 100, 200, 200});
         },
         0, 0, true},
        {"a solid plate over earlier ones",
         [](Engine& e) {
             // Back is at position 1 and hides Card, so drawing starts at 1. It reaches past the
             // canvas on all sides, which counts as covering it.
             plate(e, "Card", {100, 100, 200, 200});
             plate(e, "Back", {-10, -10, 1300, 800});
         },
         1, 1, true},
        {"a dimming under a solid plate holds nothing",
         [&](Engine& e) {
             // The dimming at 0 lies under the solid plate at 1 and is never seen, so it must not
             // count as the end of a backdrop.
             plate(e, "Dim", {0, 0, 1280, 720}, dim);
             plate(e, "Back", {0, 0, 1280, 720});
         },
         1, 1, true},
        {"a solid plate under a dimming",
         [&](Engine& e) {
             // Both effects together: Back at 0 covers the view, and Dim at 2 holds Back and Card
             // beneath it, so the backdrop ends at 3.
             plate(e, "Back", {0, 0, 1280, 720});
             plate(e, "Card", {100, 100, 200, 200});
             plate(e, "Dim", {0, 0, 1280, 720}, dim);
         },
         0, 3, true},
        {"a rounded plate hides nothing", [](Engine& e) { plate(e, "Back", {0, 0, 1280, 720}).corner_radius = 4; }, 0, 1,
         false},
        {"a picture may be see-through",
         [](Engine& e) { plate(e, "Back", {0, 0, 1280, 720}).sprite = std::make_shared<Sprite>(); }, 0, 1, false},
        {"a plate short of the bottom", [](Engine& e) { plate(e, "Back", {0, 0, 1280, 700}); }, 0, 0, false},
        {"a dimming fading in", [&](Engine& e) { plate(e, "Dim", {0, 0, 1280, 720}, dim).object().add<UiFade>(); }, 0, 0,
         false},
        {"a button over the whole canvas",
         [](Engine& e) { plate(e, "Back", {0, 0, 1280, 720}).object().add<Button>(); }, 0, 0, false},
    };
    for (const LayersCase& c : cases) {
        Engine engine;
        c.build(engine);
        const UiLayers layers = ui_layers(engine, ui_draw_order(engine));
        EXPECT_EQ(layers.first_shown, c.first_shown) << c.what;
        EXPECT_EQ(layers.backdrop_end, c.backdrop_end) << c.what;
        EXPECT_EQ(layers.view_covered, c.covered) << c.what;
        // The cover pointer and the flag must agree: it is null exactly when the view is not
        // covered.
        EXPECT_EQ(layers.cover != nullptr, c.covered) << c.what;
    }
}

// The label has no UiFade of its own, so its values can only come from its parent. No frame passes
// between adding the fade and asking, which is why the fade is still 0 and the whole rise of 12
// remains as lift.
TEST(UiPlacement, APanelFadingInTakesItsChildrenAlong) {
    Engine engine;
    auto& panel = engine.create("Panel");
    panel.set_ui_rect({0, 0, 100, 100});
    panel.add<UiFade>().rise = 12;
    auto& label = engine.create("Label", &panel);
    label.set_ui_rect({0, 0, 100, 20});
    const UiPlacement p = ui_placement(engine, label);
    EXPECT_FLOAT_EQ(p.fade, 0);   // shown this frame: it fades in from the next
    EXPECT_FLOAT_EQ(p.lift, 12);
    // With no fade on the object or above it, the neutral values apply: fully shown and not moved.
    const UiPlacement alone = ui_placement(engine, engine.create("Alone"));
    EXPECT_FLOAT_EQ(alone.fade, 1);
    EXPECT_FLOAT_EQ(alone.lift, 0);
}

}  // namespace
}  // namespace rf
