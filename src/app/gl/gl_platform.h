#pragma once
// What the GL back end has to know of the context it draws into, which differs by platform:
// gl_platform_linux.cpp for a desktop's OpenGL, gl_platform_web.cpp for the browser's WebGL 2.
#include <cstdint>

namespace rf::gl_platform {

/// The longest the game waits for an unfinished frame's fence, in nanoseconds, before it
/// goes on without it.
std::uint64_t longest_fence_wait_ns();

}  // namespace rf::gl_platform
