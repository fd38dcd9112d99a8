#pragma once
// CPU textures (RGBA8, row 0 at the top), sprites that show them, render targets the renderer
// fills, and PNG encoding.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"

namespace rf {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;   // width * height * 4 bytes

    Texture() = default;
    Texture(std::string name_, int w, int h) : name(std::move(name_)), width(w), height(h), rgba(std::size_t(w) * h * 4, 0) {}

    void set_pixel(int x, int y, Color c);
    Color pixel(int x, int y) const;
    void fill(Color c);
    /// A copy of the w x h block whose top-left corner is (x, y); clipped to the texture.
    Texture crop(int x, int y, int w, int h) const;
};

struct Sprite {
    std::string name;
    std::shared_ptr<const Texture> texture;
};

/// A texture that the renderer draws a camera's view into; headless it stays as it was filled.
struct RenderTarget {
    Texture texture;
};

/// What a PNG keeps of the texture's channels.
enum class PngChannels { Rgba, Rgb };

/// The texture encoded as PNG (Rgb: 24-bit, alpha dropped); empty on failure.
std::vector<std::uint8_t> encode_png(const Texture& texture, PngChannels channels = PngChannels::Rgba);
/// Writes the texture as a PNG file, creating the folder; false (with an error line) on failure.
bool write_png(const Texture& texture, const std::filesystem::path& path);

}  // namespace rf
