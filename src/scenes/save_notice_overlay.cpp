/*
 * Wraps a scene builder so that the scene's own objects are created first and a hidden label with
 * its controlling component follows.
 */
#include "scenes/save_notice_overlay.h"

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/ui.h"
#include "profile/SaveNotice.h"
#include "scenes/content/ui_kit.h"

namespace rf {
namespace {

// Bottom left, small and quiet: the player should notice it, not be stopped by it.
constexpr UiRect kNoticeRect{16, 684, 640, 28};
constexpr float kNoticeFontSize = 20;
constexpr Color kNoticeColor{1, 0.85f, 0.4f, 0.9f};

void build_save_notice(Engine& e) {
    auto& holder = e.create("SaveNotice");
    auto& label = content::ui_label(e, "SaveNoticeText", kNoticeRect, "Progress cannot be saved right now",
                                    kNoticeFontSize, &holder, kNoticeColor, TextAlign::Left);
    label.object().set_active(false);
    // The component sits on the holder, so deactivating the label does not deactivate the object
    // that carries it.
    holder.add<SaveNotice>().Notice = &label.object();
}

}  // namespace

std::function<void(Engine&)> with_save_notice(std::function<void(Engine&)> build) {
    // The returned function owns the builder; an empty one yields a scene with just the notice.
    return [build = std::move(build)](Engine& e) {
        if (build) build(e);
        build_save_notice(e);
    };
}

}  // namespace rf
