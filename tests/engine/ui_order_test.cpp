// What the player sees of the UI and what a press reaches: later objects on top, children
// over their parents, inactive panels out of the way, a panel blocking what lies behind it.
#include <gtest/gtest.h>

#include "platform/engine/ui_order.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace rf {
namespace {

class UiOrderTest : public ::testing::Test {
protected:
    // The rectangle is x, y, width and height. Setting it is enough to put an object in the draw
    // order, even with no widget component on it.
    GameObject& widget(const char* name, UiRect r, GameObject* parent = nullptr) {
        auto& o = engine.create(name, parent);
        o.set_ui_rect(r);
        return o;
    }
    Engine engine;
};

// Compares by name, so a failure prints readable text instead of addresses.
std::vector<std::string> names(const std::vector<GameObject*>& order) {
    std::vector<std::string> out;
    for (auto* o : order) out.push_back(o->name());
    return out;
}

TEST_F(UiOrderTest, DrawsRootsInOrderEachFollowedByItsChildren) {
    auto& panel = widget("Panel", {0, 0, 100, 100});
    widget("Backdrop", {0, 0, 1280, 720});
    widget("Button", {10, 10, 50, 50}, &panel);
    widget("Hidden", {0, 0, 10, 10}).set_active(false);
    engine.create("NotUi");
    // Button was made after Backdrop yet comes before it, because a child is drawn in its parent's
    // turn. Hidden is left out as inactive, NotUi because it was given no rectangle.
    EXPECT_EQ(names(ui_draw_order(engine)), (std::vector<std::string>{"Panel", "Button", "Backdrop"}));
}

TEST_F(UiOrderTest, APressOnALabelReachesTheButtonUnderIt) {
    auto& button = widget("Play", {100, 100, 200, 80});
    button.add<Image>();
    button.add<Button>();
    // Covers the button exactly and is drawn after it, so the label is on top wherever the button
    // can be pressed.
    widget("Label", {100, 100, 200, 80}, &button).add<Text>().text = "Play";
    EXPECT_EQ(ui_target_at(ui_draw_order(engine), 150, 120), &button);
    // This point is left of x 100 and above y 100, outside both rectangles.
    EXPECT_EQ(ui_target_at(ui_draw_order(engine), 50, 50), nullptr);
}

TEST_F(UiOrderTest, AnImageOnTopBlocksTheButtonBehindIt) {
    auto& button = widget("Pause", {0, 0, 100, 100});
    button.add<Button>();
    auto& panel = widget("PausePanel", {0, 0, 1280, 720});
    panel.add<Image>();
    // Null here means the search stopped at the panel's image, which covers the button but has
    // nothing to press.
    EXPECT_EQ(ui_target_at(ui_draw_order(engine), 50, 50), nullptr);
    // The order is built again for each check, so hiding the panel takes effect in the very next
    // one.
    panel.set_active(false);
    EXPECT_EQ(ui_target_at(ui_draw_order(engine), 50, 50), &button);
}

TEST_F(UiOrderTest, TextsNeverBlock) {
    auto& button = widget("Ok", {0, 0, 100, 100});
    button.add<Button>();
    widget("Caption", {0, 0, 400, 400}).add<Text>().text = "over the button";
    EXPECT_EQ(ui_target_at(ui_draw_order(engine), 50, 50), &button);
}

TEST_F(UiOrderTest, AnImageThatTakesNoPointerLetsPressesThrough) {
    auto& button = widget("Ok", {0, 0, 100, 100});
    button.add<Button>();
    widget("Overlay", {0, 0, 400, 400}).add<Image>().takes_pointer = false;
    // The hit tells two things apart: which widget gets the press, and whether the UI covers the
    // point at all. At 200, 200 only the overlay is there, and it must not count as cover.
    const UiHit hit = ui_hit_at(ui_draw_order(engine), 50, 50);
    EXPECT_EQ(hit.widget, &button);
    EXPECT_FALSE(ui_hit_at(ui_draw_order(engine), 200, 200).covered) << "nor does it keep the press from the game";
}

TEST_F(UiOrderTest, WhatSurvivesSceneLoadsIsDrawnOverTheScene) {
    auto& overlay = widget("Overlay", {0, 0, 10, 10});
    // Overlay was created first and would otherwise be drawn below Scene; being kept across loads
    // puts it after the scene's own roots.
    engine.keep_across_loads(overlay);
    widget("Scene", {0, 0, 1280, 720});
    EXPECT_EQ(names(ui_draw_order(engine)), (std::vector<std::string>{"Scene", "Overlay"}));
}

TEST_F(UiOrderTest, FieldsAndSlidersTakePresses) {
    auto& field = widget("Name", {0, 0, 100, 40});
    field.add<InputField>();
    auto& slider = widget("Volume", {0, 100, 100, 40});
    slider.add<Slider>();
    EXPECT_EQ(ui_target_at(ui_draw_order(engine), 10, 10), &field);
    EXPECT_EQ(ui_target_at(ui_draw_order(engine), 10, 110), &slider);
}

TEST_F(UiOrderTest, ADisabledButtonStillTakesThePressItCannotAnswer) {
    // The press stops there: nothing behind a locked level button is pressed instead.
    auto& behind = widget("Behind", {0, 0, 100, 100});
    behind.add<Button>();
    // Same rectangle as the button before it and created later, so it lies on top and must be the
    // target although it cannot be clicked.
    auto& locked = widget("Level5", {0, 0, 100, 100});
    locked.add<Button>().interactable = false;
    EXPECT_EQ(ui_target_at(ui_draw_order(engine), 50, 50), &locked);
}

}  // namespace
}  // namespace rf
