/*
 * Finds the service through the running program's own path, spawns it, and on destruction stops
 * and reaps it; a start that fails leaves pid_ at -1.
 */
#include "app/desktop/date_service_companion.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

extern char** environ;

namespace rf {

DateServiceCompanion::DateServiceCompanion(const std::string& address) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    const auto service = self.parent_path() / "rallyfield-date-service";
    if (access(service.c_str(), X_OK) != 0) return;   // not installed beside us: nothing to start

    const std::string parent = std::to_string(getpid());
    std::vector<std::string> args{service.string(), "--parent", parent};
    if (!address.empty()) {
        args.push_back("--address");
        args.push_back(address);
    }
    // These pointers reach into the strings of args, so args must be complete by now and outlive
    // the spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (const int err = posix_spawn(&pid, service.c_str(), nullptr, nullptr, argv.data(), environ); err != 0) {
        std::fprintf(stderr, "rallyfield: cannot start %s: %s; the daily reward will find no date\n", service.c_str(),
                     std::strerror(err));
        return;
    }
    pid_ = pid;
}

DateServiceCompanion::~DateServiceCompanion() {
    // With -1, kill would signal every process this user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Reaps the child so no zombie stays; a wait cut short by a signal (EINTR) is repeated.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace rf
