#include "scenes/diagnostics_tools.h"

#include "diagnostics/CropImage.h"
#include "diagnostics/EasyFramerateCounter.h"
#include "diagnostics/OverlayBackdrop.h"
#include "platform/engine/engine.h"
#include "profile/Preferences.h"
#include "scenes/content/designs.h"
#include "scenes/content/ui_kit.h"

namespace rf {
namespace {
constexpr const char* kOverlayName = "FramerateCounter";
// The left edge under the match's coins, flags and logos, clear of the level grid and the
// menu's and level selection's buttons; its presses go through to whatever is under it.
constexpr UiRect kPanelRect{8, 182, 194, 176};
constexpr float kPadding = 8;
constexpr float kFontSize = 14;
constexpr Color kBackdrop{0, 0, 0, 0.7f};
}  // namespace

void add_framerate_overlay(Engine& e) {
    if (e.find_any(kOverlayName)) return;
    GameObject& root = e.create(kOverlayName);
    GameObject& panel = content::ui_box(e, "Panel", kPanelRect, kBackdrop, &root);
    panel.get<Image>()->takes_pointer = false;
    Text& text = content::ui_label(e, "Text",
                                   {kPanelRect.x + kPadding, kPanelRect.y + kPadding, kPanelRect.width - 2 * kPadding,
                                    kPanelRect.height - 2 * kPadding},
                                   "", kFontSize, &panel, Color::white(), TextAlign::Left);
    text.monospace = true;
    auto& counter = root.add<EasyFramerateCounter>();
    counter.keyCode = "F3";
    counter.FramerateCounterText = &text;
    counter.visible = false;   // a developer's tool: shown on request only
    auto& backdrop = root.add<OverlayBackdrop>();
    backdrop.text = &text;
    backdrop.backdrop = &panel;
    panel.set_active(false);
    e.keep_across_loads(root);
}

void add_texture_crop(Engine& e) {
    GameObject& tool = e.create("CropImage");
    const auto& tables = content::table_design_textures();
    const int selected = Preferences::Instance().SelectTable();
    tool.add<CropImage>().t = tables[std::size_t(selected >= 0 && selected < int(tables.size()) ? selected : 0)];
}

}  // namespace rf
