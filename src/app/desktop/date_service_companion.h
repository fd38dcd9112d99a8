#pragma once
// Where the game is installed, the date service sits beside its executable (/usr/games): the
// game starts it for as long as it runs, as `./rally play` does in a build tree, where the
// service lives elsewhere and nothing is found here. The service decides itself whether the
// address is on this machine, and ends at once when it is not or when a service already answers.
// One file per platform: date_service_companion_posix.cpp here; a browser has no service to start.
#include <string>
#include <sys/types.h>

namespace rf {

class DateServiceCompanion {
public:
    /// Starts `rallyfield-date-service` from the running executable's folder, if it is there,
    /// for `address` (empty: the build's setting). It ends with this object, or with this process.
    explicit DateServiceCompanion(const std::string& address);
    ~DateServiceCompanion();
    DateServiceCompanion(const DateServiceCompanion&) = delete;
    DateServiceCompanion& operator=(const DateServiceCompanion&) = delete;

    bool running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

}  // namespace rf
