#pragma once
// The browser's game: the page's canvas, touch, Web Audio and persistent browser storage.

namespace rf {
struct RunOptions;

/// Starts the game in the page and returns at once: the browser's animation frames run it
/// from then on (the page ends it by closing).
int run_web(const RunOptions& options);
}  // namespace rf
