/*
 * Passes a lock's handle from object to object so one owner releases it; the moved-from side is
 * left with -1 and unlockable.
 */
#include "platform/store/profile_lock.h"

#include <utility>

namespace rf {

ProfileLock::~ProfileLock() { release(handle_); }

ProfileLock::ProfileLock(ProfileLock&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)),
      state_(std::exchange(other.state_, State::unlockable)),
      path_(std::move(other.path_)),
      problem_(std::move(other.problem_)) {}

ProfileLock& ProfileLock::operator=(ProfileLock&& other) noexcept {
    // A self-move would otherwise release the handle and then keep its stale number.
    if (this != &other) {
        // Must precede the overwrite, which loses the old handle.
        release(handle_);
        handle_ = std::exchange(other.handle_, -1);
        state_ = std::exchange(other.state_, State::unlockable);
        path_ = std::move(other.path_);
        problem_ = std::move(other.problem_);
    }
    return *this;
}

}  // namespace rf
