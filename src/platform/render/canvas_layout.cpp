/*
 * Fits a fixed-size canvas into a window with one uniform scale and two centring offsets, then
 * converts points both ways with those same three numbers, so the two mappings undo each other
 * except where window_to_canvas clamps.
 */
#include "platform/render/canvas_layout.h"

#include <algorithm>

#include "platform/engine/ui_rect.h"

namespace rf {

CanvasLayout CanvasLayout::fit(float window_width, float window_height) {
    CanvasLayout l;
    // A window of zero width or height would otherwise give scale 0, and window_to_canvas divides
    // by the scale.
    l.window_width = std::max(window_width, 1.f);
    l.window_height = std::max(window_height, 1.f);
    l.scale = std::min(l.window_width / kCanvasWidth, l.window_height / kCanvasHeight);
    l.x = (l.window_width - kCanvasWidth * l.scale) * 0.5f;
    l.y = (l.window_height - kCanvasHeight * l.scale) * 0.5f;
    return l;
}

float CanvasLayout::width() const { return kCanvasWidth * scale; }
float CanvasLayout::height() const { return kCanvasHeight * scale; }

void CanvasLayout::window_to_canvas(float wx, float wy, float& cx, float& cy) const {
    cx = std::clamp((wx - x) / scale, 0.f, kCanvasWidth - 1);
    cy = std::clamp((wy - y) / scale, 0.f, kCanvasHeight - 1);
}

void CanvasLayout::canvas_to_window(float cx, float cy, float& wx, float& wy) const {
    wx = x + cx * scale;
    wy = y + cy * scale;
}

}  // namespace rf
