#pragma once
// The desktop game: a window, the mouse or a finger, sound. See desktop_main.cpp.
namespace rf {
struct RunOptions;
/// Runs the game in a window until the player closes it; returns the process exit code.
/// With --screenshot FILE it renders --frames N frames (of 1/60 s) and saves the last as PNG;
/// with --window --script FILE a script drives the game while the window shows it.
int run_desktop(const RunOptions& options);
}  // namespace rf
