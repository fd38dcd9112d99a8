#pragma once
// Pictures to and from PNG files: what the player saw, kept for a person to look at.
#include <string>

#include "picture.h"

namespace mouse_player {

bool write_png(const Frame& frame, const std::string& path);
bool read_png(const std::string& path, Frame& frame);

}  // namespace mouse_player
