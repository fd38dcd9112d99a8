#pragma once
// The two diagnostic tools in the game's scenes: the frame-rate overlay (one for the whole
// run, kept across scene loads, hidden until F3) and the texture crop on the level selection.
namespace rf {
class Engine;

/// Creates the overlay the first time; later scenes find it still there.
void add_framerate_overlay(Engine& e);
/// Pressing A on the level selection writes the selected table design as a square PNG.
void add_texture_crop(Engine& e);

}  // namespace rf
