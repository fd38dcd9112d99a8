/*
 * Locates the built game binary and runs shell commands through a pipe, returning their joined
 * output and exit status.
 */
#include "game_command.h"

#include <sys/wait.h>

#include <cstdio>

namespace rf::test {

std::string game_executable() { return std::string(RALLY_BINARY_DIR) + "/src/app/rallyfield"; }

CommandResult run_command(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) result.output += buffer;
    const int status = pclose(pipe);
    // pclose gives an encoded wait status, so the exit code must be unpacked; death by a signal
    // gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace rf::test
