#include "app/gl/frames_in_flight.h"

#include "app/gl/gl_api.h"

namespace rf {

namespace {
// A frame that has not finished within a second is not waited for longer: the game goes on
// rather than hang on a driver that lost the fence.
#ifdef __EMSCRIPTEN__
constexpr GLuint64 kWaitLimitNs = 0;   // WebGL refuses any wait longer than none
#else
constexpr GLuint64 kWaitLimitNs = 1'000'000'000;
#endif
}

FramesInFlight::~FramesInFlight() {
    for (GLsync fence : fences_) glDeleteSync(fence);
}

void FramesInFlight::frame_submitted() {
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(fence);
    while (fences_.size() > limit_) {
        GLsync oldest = fences_.front();
        fences_.pop_front();
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitLimitNs);
        glDeleteSync(oldest);
    }
}

}  // namespace rf
