#pragma once
// Small painting helpers for the procedural pictures. Coordinates are in texture pixels with
// (0, 0) at the top left; shapes are clipped to the texture.
#include <cstdint>

#include "platform/engine/color.h"
#include "platform/engine/texture.h"

namespace rf::content {

/// A colour from 0xRRGGBB.
constexpr Color rgb(std::uint32_t hex, float alpha = 1) {
    return {float((hex >> 16) & 0xff) / 255.f, float((hex >> 8) & 0xff) / 255.f, float(hex & 0xff) / 255.f, alpha};
}
Color mix(Color a, Color b, float t);

void fill_rect(Texture& t, int x, int y, int w, int h, Color c);
/// A disc of radius r around (cx, cy); with `inner` > 0 a ring between inner and r.
void fill_circle(Texture& t, float cx, float cy, float r, Color c, float inner = 0);
/// Diagonal bands of `width` pixels, every `period` pixels.
void diagonal_stripes(Texture& t, int period, int width, Color c);
void checker(Texture& t, int cell, Color a, Color b);
/// A five-pointed star of outer radius r.
void fill_star(Texture& t, float cx, float cy, float r, Color c);
/// A picture `factor` times smaller, each pixel the average of its block weighted by coverage
/// (so edges drawn at the fine size come out smooth and keep no fringe of the clear colour).
Texture downsample(const Texture& fine, int factor);
/// Draws `c` where the pixel lies outside the centred disc of the texture: a round picture.
void clear_outside_circle(Texture& t);

/// Fixed pseudo-random noise in [0, 1) from a position and a seed: the same picture in every run,
/// and drawing it never moves the run's own random generator.
float noise(int x, int y, std::uint32_t seed);

}  // namespace rf::content
