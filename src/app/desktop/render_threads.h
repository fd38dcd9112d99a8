#pragma once
// How many threads the software GL driver draws with, when the player has not said.
// One file per platform: render_threads_linux.cpp here (Mesa's software driver); elsewhere the driver decides.
namespace rf {

/// The drawing threads for a process that may run on `cores` cores: one more than the cores,
/// so a thread that waits for its share of the frame does not leave a core idle (measured on
/// two cores: a frame's slowest twentieth fell by a third against two threads), at most 16.
int render_threads_for(int cores);

/// Sets LP_NUM_THREADS for the software driver from the cores this process may use, unless it
/// is set already. Call before the video system starts: the driver reads it once.
void choose_render_threads();

}  // namespace rf
