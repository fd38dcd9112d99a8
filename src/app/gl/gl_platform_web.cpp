#include "app/gl/gl_platform.h"

namespace rf::gl_platform {

// WebGL refuses any wait longer than none.
std::uint64_t longest_fence_wait_ns() { return 0; }

// In Chromium's WebGL 2 the copy of the kept picture to the canvas shows nothing (a black
// backdrop under the panel).
bool keeps_still_backdrops() { return false; }

}  // namespace rf::gl_platform
