/*
 * Builds the hidden reward panel and ties it to `sdate` in both directions: the component receives
 * the panel and the service address, and the Collect button calls back into the component.
 */
#include "scenes/daily_reward.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "reward/sdate.h"
#include "scenes/content/ui_kit.h"

namespace rf {
namespace {
constexpr float kBoxWidth = 560, kBoxHeight = 320;
}  // namespace

std::string date_service_address(std::string_view base) {
    std::string address(base);
    // The empty test comes first because back() on an empty string is undefined. A base with a
    // final slash and one without give the same address.
    if (address.empty() || address.back() != '/') address += '/';
    return address + "sdate.php";
}

sdate& add_daily_reward(Engine& e, GameObject& controller) {
    GameObject& panel = content::modal_panel(e, "dcoins", kBoxWidth, kBoxHeight);
    GameObject& box = *panel.child(0);
    box.get<Image>()->color.a = 1;   // it may open over the name entry: nothing shows through
    const float left = (kCanvasWidth - kBoxWidth) / 2, top = (kCanvasHeight - kBoxHeight) / 2;
    content::ui_label(e, "Title", {left, top + 30, kBoxWidth, 60}, "Daily Reward", 44, &box, content::look::kGold);
    // Created straight after the title to stay the box's second child, the place where the message
    // is expected.
    content::ui_label(e, "Message", {left, top + 110, kBoxWidth, 70}, "", 34, &box);

    auto& reward = controller.add<sdate>();
    reward.dcoins = &panel;
    reward.service_address = date_service_address(e.app().date_service);
    content::ui_button(e, "Close", {left + (kBoxWidth - 240) / 2, top + 210, 240, 76}, "Collect",
                       [&reward] { reward.closs(); }, &box);
    return reward;
}

}  // namespace rf
