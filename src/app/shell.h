#pragma once
// The shell the program opens when it is not run headless: a window on a desktop, the page in
// a browser. Each shell has one shell_NAME.cpp beside main.cpp, and src/app/CMakeLists.txt
// compiles the one this build has (shell_none.cpp in a build without a shell).
namespace rf {
struct RunOptions;

/// Runs the game in the build's shell; returns the process exit code.
int run_shell(const RunOptions& options);
}  // namespace rf
