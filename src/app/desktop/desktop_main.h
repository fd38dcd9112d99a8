#pragma once
// The desktop game: a window, the mouse or a finger, sound. See desktop_main.cpp.
namespace rf {
struct RunOptions;
/// Runs the game in a window until the player closes it (or the game quits); returns the
/// process exit code. --frames N alone closes it after N frames. With --screenshot FILE it
/// renders --frames N frames of 1/60 s and saves the last as PNG; with --window --script FILE
/// a script drives the game frame by frame while the window shows it (and --screenshot saves
/// the picture at the script's end).
int run_desktop(const RunOptions& options);
}  // namespace rf
