#pragma once
// The game executable of this build, run through the shell as another program would start it.
#include <string>

namespace rf::test {

struct CommandResult {
    int status = -1;       // the exit status; -1 if it did not exit (a signal, or no shell)
    std::string output;    // what it wrote to standard output and standard error, together
};

/// Path of the game executable of this build.
std::string game_executable();

/// Runs `command` through the shell, its standard error joined to its standard output.
CommandResult run_command(const std::string& command);

}  // namespace rf::test
