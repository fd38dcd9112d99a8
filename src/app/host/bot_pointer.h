#pragma once
// Where to hold the pointer so that the drag control puts the player's paddle at a wanted place:
// the control's two rays solved backwards. Both bots steer their finger with it.
#include "platform/base/math.h"

class TouchDragPaddle;

namespace rf {
class Engine;

/// Starting from the pointer at (sx, sy), finds the window pixel that places the paddle at
/// `want` (its x and z) and writes it back. False when the scene has no camera.
bool pointer_for_paddle(Engine& engine, const TouchDragPaddle& drag, Vec3 want, float& sx, float& sy);

/// The window's size as the drag control sees it.
void pointer_window(const Engine& engine, float& width, float& height);

}  // namespace rf
