#include "platform/store/profile_lock.h"

#include <emscripten/emscripten.h>

namespace rf {
namespace {

// What the page learnt before the game started: it asks the browser's lock manager for the
// profile's lock without waiting and keeps it for the page's life (the way a desktop process
// holds its lock file), so a second tab on the same origin finds it taken. 1 held, 2 taken,
// 0: the browser has no lock manager (an insecure origin) and the game goes on without one.
// Under node there is no page and no other tab: the headless run has its folder to itself.
EM_JS(int, page_profile_lock, (), {
    if (typeof window === "undefined") return 1;
    return (typeof Module !== "undefined" && Module.rallyProfileLock) ? Module.rallyProfileLock : 0;
});

}  // namespace

ProfileLock ProfileLock::take(const std::filesystem::path& database) {
    ProfileLock lock;
    lock.path_ = std::filesystem::path(database.native() + ".lock");
    switch (page_profile_lock()) {
        case 1: lock.state_ = State::held; lock.handle_ = 1; break;
        case 2: lock.state_ = State::taken; break;
        default: lock.problem_ = "this browser gives the page no lock manager"; break;
    }
    return lock;
}

// The page's lock ends with the page; nothing to give back here.
void ProfileLock::release(int) {}

}  // namespace rf
