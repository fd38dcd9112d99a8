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
// The bottom-left corner: the match's scores, timer and buttons sit along the top edge.
constexpr UiRect kPanelRect{8, 520, 300, 192};
constexpr float kPadding = 8;
constexpr float kFontSize = 15;
constexpr Color kBackdrop{0, 0, 0, 0.7f};
}  // namespace

void add_framerate_overlay(Engine& e) {
    if (e.find_any(kOverlayName)) return;
    GameObject& root = e.create(kOverlayName);
    GameObject& panel = content::ui_box(e, "Panel", kPanelRect, kBackdrop, &root);
    Text& text = content::ui_label(e, "Text",
                                   {kPanelRect.x + kPadding, kPanelRect.y + kPadding, kPanelRect.width - 2 * kPadding,
                                    kPanelRect.height - 2 * kPadding},
                                   "", kFontSize, &panel, Color::white(), TextAlign::Left);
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
