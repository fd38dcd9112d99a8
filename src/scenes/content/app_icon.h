#pragma once
// The game's icon, for the desktop's application menu and the window: a red racket and an
// orange ball over a corner of the green table. One list of shapes gives both the pixel
// pictures and the scalable drawing, so every size shows the same icon.
#include <string>

#include "platform/engine/texture.h"

namespace rf::content {

/// The icon as a size x size picture with a transparent background, smoothed at the edges.
Texture app_icon(int size);
/// The same icon as an SVG document.
std::string app_icon_svg();

}  // namespace rf::content
