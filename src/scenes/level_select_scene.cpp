/*
 * Lays out the level grid, the coin balance, the back and quit buttons and a hidden loading
 * screen, and hands the parts that change to one LevelSelect controller. The controller is created
 * before the buttons because their callbacks hold a reference to it, so it must outlive them.
 * Creation order is also drawing order: the background comes first and the loading screen last,
 * over everything else.
 */
#include "scenes/level_select_scene.h"

#include <string>

#include "match/LevelSelect.h"
#include "match/loadingAnimation.h"
#include "platform/engine/engine.h"
#include "scenes/content/icons.h"
#include "scenes/content/level_table.h"
#include "scenes/content/ui_kit.h"

namespace rf {
namespace {

using namespace content;

// --- Layout (canvas pixels) -------------------------------------------------------------------
constexpr int kColumns = 5;
constexpr float kCell = 150, kGap = 30;
constexpr float kGridTop = 200;
constexpr UiRect kTitleRect{240, 60, 800, 90};
constexpr UiRect kCoinsRect{1050, 40, 190, 56};
constexpr float kCueHeight = 40;   // the strip at the foot of a level's button
constexpr float kLockSize = 34;
constexpr UiRect kBackRect{40, 620, 220, 70};
constexpr UiRect kQuitRect{1020, 620, 220, 70};
constexpr UiRect kBarRect{340, 420, 600, 36};
constexpr UiRect kLoadingTextRect{540, 320, 400, 80};

// Index is zero-based and fills rows from the left. The grid is 5 * 150 + 4 * 30 = 870 wide, so it
// starts at x = 205; index 7 is column 2, row 1, at (565, 380). Two rows end at y = 530, above the
// buttons at 620; a third would reach 710.
UiRect cell(int index) {
    const float grid_width = kColumns * kCell + (kColumns - 1) * kGap;
    const float left = (kCanvasWidth - grid_width) / 2;
    return {left + float(index % kColumns) * (kCell + kGap), kGridTop + float(index / kColumns) * (kCell + kGap), kCell,
            kCell};
}

}  // namespace

void build_level_select_scene(Engine& e) {
    ui_box(e, "Background", {0, 0, kCanvasWidth, kCanvasHeight}, Color{0.07f, 0.2f, 0.16f, 1});
    ui_label(e, "Title", kTitleRect, "Choose a Level", 60, nullptr, look::kGold);

    GameObject& controller = e.create("LevelSelect");
    auto& select = controller.add<LevelSelect>();
    select.Locked = true;

    const int levels = int(level_table().size());
    for (int i = 0; i < levels; ++i) {
        const int level = i + 1;
        // PlayLevel takes the level number, counted from 1. `level` is captured by value, so each
        // button keeps its own.
        auto& button = ui_button(e, "Level" + std::to_string(level), cell(i), std::to_string(level),
                                 [&select, level] { select.PlayLevel(level); });
        button.object().get<Text>()->font_size = 56;
        // Buttons, objectives and locks are pushed once per pass, so index i in all three lists
        // belongs to level i + 1.
        select.LevelButtons.push_back(&button);
        // The cue at the button's foot: the objective on an open level, a lock on a locked one
        // (the controller shows one of the two once it knows the profile's level).
        const UiRect c = cell(i);
        // For the first cell, at y = 200, the cue spans 310 to 344, leaving 6 pixels below it. The
        // lock takes nearly the same strip, 308 to 342.
        const UiRect cue{c.x, c.y + c.height - kCueHeight, c.width, kCueHeight - 6};
        auto& objective = ui_label(e, "Objective" + std::to_string(level), cue, level_objective_caption(level),
                                   type::kCaption, nullptr, look::kText);
        select.LevelObjectives.push_back(&objective.object());
        const UiRect lock{c.x + (c.width - kLockSize) / 2, c.y + c.height - kLockSize - 8, kLockSize, kLockSize};
        auto& lock_icon = ui_image(e, "Lock" + std::to_string(level), lock, icon_sprite(Icon::Lock));
        lock_icon.color = look::kTextDim;
        select.LevelLocks.push_back(&lock_icon.object());
    }
    // The balance beside a coin, on a rounded plate, as in the match.
    ui_box(e, "CoinsBack", kCoinsRect, look::kHud, nullptr, look::kHudRadius);
    const float coin = kCoinsRect.height - 10;
    ui_image(e, "CoinIcon", {kCoinsRect.x + 8, kCoinsRect.y + 5, coin, coin}, icon_sprite(Icon::Coin));
    // The coin is 46 wide, so the text starts at x = 1114, 10 past the icon, and ends at 1232, 8
    // short of the plate's edge.
    const UiRect balance{kCoinsRect.x + coin + 18, kCoinsRect.y, kCoinsRect.width - coin - 26, kCoinsRect.height};
    select.Coins = &ui_label(e, "Coins", balance, "0", type::kBody + 2, nullptr, look::kGold, TextAlign::Left);

    ui_button(e, "BackButton", kBackRect, "Back", [&select] { select.BackBtn(); }, nullptr, look::kButtonQuiet);
    ui_button(e, "QuitButton", kQuitRect, "Quit", [&select] { select.GameQuit(); }, nullptr, look::kButtonQuiet);

    GameObject& screen = ui_box(e, "Load_Screen", {0, 0, kCanvasWidth, kCanvasHeight}, look::kPanel);
    auto& label = ui_label(e, "LoadingText", kLoadingTextRect, "Loading", 48, &screen);
    label.align = TextAlign::Left;
    label.object().add<loadingAnimation>().Loading_text = "Loading";
    GameObject& bar = e.create("FillBar", &screen);
    bar.set_ui_rect(kBarRect);
    // The bar is a child of the loading screen, so it appears and hides with it; the controller
    // keeps its own pointer to the slider.
    select.FillBar = &bar.add<Slider>();
    screen.set_active(false);
    select.Load_Screen = &screen;
}

}  // namespace rf
