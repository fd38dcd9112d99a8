#include "app/gl/gl_platform.h"

namespace rf::gl_platform {

// WebGL refuses any wait longer than none.
std::uint64_t longest_fence_wait_ns() { return 0; }

}  // namespace rf::gl_platform
