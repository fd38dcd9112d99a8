#pragma once
// One process at a time per profile. Two copies of the game on one profile would each write back
// their own stale copy of it and undo the other's progress, so the first copy holds an advisory
// lock on a file beside the database for its whole life and a second copy stays out.
// One file per platform takes the lock and gives it back (profile_lock_posix.cpp on a desktop,
// profile_lock_web.cpp in a browser); owning it is shared (profile_lock.cpp).
#include <filesystem>
#include <string>

namespace rf {

class ProfileLock {
public:
    enum class State {
        held,       ///< this process has the profile to itself until the lock is destroyed
        taken,      ///< another live process holds it: do not touch the profile
        unlockable, ///< the lock file cannot be made or locked (a read-only folder): go on without
    };

    /// Takes the lock for the database at `database` (the lock file is database + ".lock"),
    /// without waiting. The operating system drops it when the process ends, however it ends.
    static ProfileLock take(const std::filesystem::path& database);

    ProfileLock() = default;
    ~ProfileLock();
    ProfileLock(ProfileLock&& other) noexcept;
    ProfileLock& operator=(ProfileLock&& other) noexcept;
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    State state() const { return state_; }
    const std::filesystem::path& path() const { return path_; }
    /// Why the lock could not be made, for the log (state unlockable).
    const std::string& problem() const { return problem_; }

private:
    /// Gives back a lock this process holds (`handle` >= 0), or does nothing (-1).
    static void release(int handle);

    int handle_ = -1;   // the platform's handle of the held lock (a file descriptor on POSIX); -1: none
    State state_ = State::unlockable;
    std::filesystem::path path_;
    std::string problem_;
};

}  // namespace rf
