#include "app/gl/gl_platform.h"

namespace rf::gl_platform {

// A frame that has not finished within a second is not waited for longer: the game goes on
// rather than hang on a driver that lost the fence.
std::uint64_t longest_fence_wait_ns() { return 1'000'000'000; }

}  // namespace rf::gl_platform
