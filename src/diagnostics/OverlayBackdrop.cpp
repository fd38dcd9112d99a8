/*
 * Late in each frame, switches the backdrop to match whether the text is empty.
 */
#include "diagnostics/OverlayBackdrop.h"

#include "platform/engine/object.h"
#include "platform/engine/ui.h"

void OverlayBackdrop::late_update() {
    if (!text || !backdrop) return;
    const bool shown = !text->text.empty();
    if (backdrop->active_self() != shown) backdrop->set_active(shown);
}
