/*
 * Reads, writes and crops RGBA8 pixels on the CPU and turns a texture into PNG bytes or a PNG
 * file. Colours change between floats and bytes in set_pixel and pixel, which both tolerate
 * coordinates outside the texture. write_png builds on encode_png and takes an empty result as
 * failure.
 */
#include "platform/engine/texture.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/base/log.h"

// stb's PNG writer is header-only: compile its implementation here, once.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace rf {
namespace {
// Adding 0.5 before the truncating cast rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128.
// Clamping first keeps values such as 1.2 from leaving the byte range.
std::uint8_t to_byte(float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

void Texture::set_pixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // Rows are stored one after another, 4 bytes a pixel: in a texture 4 wide, pixel (1, 2) starts
    // at byte (2 * 4 + 1) * 4 = 36.
    auto* p = &rgba[(std::size_t(y) * width + x) * 4];
    p[0] = to_byte(c.r);
    p[1] = to_byte(c.g);
    p[2] = to_byte(c.b);
    p[3] = to_byte(c.a);
}

Color Texture::pixel(int x, int y) const {
    // Outside the texture reads as transparent black.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const auto* p = &rgba[(std::size_t(y) * width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::fill(Color c) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) set_pixel(x, y, c);
}

Texture Texture::crop(int x, int y, int w, int h) const {
    // The corners are clamped, not the size, so a block hanging over the left edge loses that
    // part: x = -2, w = 5 on a width of 10 gives x0 = 0, x1 = 3, a result 3 wide.
    const int x0 = std::clamp(x, 0, width), y0 = std::clamp(y, 0, height);
    const int x1 = std::clamp(x + std::max(w, 0), 0, width), y1 = std::clamp(y + std::max(h, 0), 0, height);
    Texture out(name, x1 - x0, y1 - y0);
    for (int row = y0; row < y1; ++row)
        std::copy_n(&rgba[(std::size_t(row) * width + x0) * 4], std::size_t(x1 - x0) * 4,
                    &out.rgba[std::size_t(row - y0) * out.width * 4]);
    return out;
}

std::vector<std::uint8_t> encode_png(const Texture& texture, PngChannels channels) {
    std::vector<std::uint8_t> out;
    if (texture.width <= 0 || texture.height <= 0) return out;
    if (channels == PngChannels::Rgb) {
        // The encoder is given a stride of width * 3, so the pixels are first packed without their
        // alpha bytes.
        std::vector<std::uint8_t> rgb(std::size_t(texture.width) * texture.height * 3);
        for (std::size_t i = 0, n = std::size_t(texture.width) * texture.height; i < n; ++i)
            std::copy_n(&texture.rgba[i * 4], 3, &rgb[i * 3]);
        // The encoder passes back the context pointer given to it, here the output vector, and the
        // bytes are appended there.
        auto sink = [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::uint8_t*>(data);
            auto* target = static_cast<std::vector<std::uint8_t>*>(context);
            target->insert(target->end(), bytes, bytes + size);
        };
        if (!stbi_write_png_to_func(sink, &out, texture.width, texture.height, 3, rgb.data(), texture.width * 3))
            out.clear();
        return out;
    }
    auto sink = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(context)->insert(
            static_cast<std::vector<std::uint8_t>*>(context)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(sink, &out, texture.width, texture.height, 4, texture.rgba.data(), texture.width * 4))
        out.clear();
    return out;
}

bool write_png(const Texture& texture, const std::filesystem::path& path) {
    auto bytes = encode_png(texture);
    if (bytes.empty()) {
        log_error("PNG encoding failed for texture '" + texture.name + "'");
        return false;
    }
    std::error_code ec;
    // The error code keeps a failure from throwing. If the folder is still missing, the stream
    // fails to open and the check after the write reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) {
        log_error("Could not write PNG file " + path.string());
        return false;
    }
    return true;
}

}  // namespace rf
