/*
 * Keeps one fence per submitted frame, oldest at the front.
 */
#include "app/gl/frames_in_flight.h"

#include "app/gl/gl_api.h"
#include "app/gl/gl_platform.h"

namespace rf {

FramesInFlight::~FramesInFlight() {
    for (GLsync fence : fences_) glDeleteSync(fence);
}

void FramesInFlight::frame_submitted() {
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(fence);
    // With a limit of 2, the third fence makes the oldest be waited for and dropped, even if that
    // wait times out.
    while (fences_.size() > limit_) {
        GLsync oldest = fences_.front();
        fences_.pop_front();
        glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, gl_platform::longest_fence_wait_ns());
        glDeleteSync(oldest);
    }
}

}  // namespace rf
