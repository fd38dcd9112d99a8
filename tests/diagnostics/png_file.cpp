/*
 * Decodes a PNG file through stb_image, built privately here, into a PngFile that owns a copy of
 * its pixels; a file that cannot be read gives nullopt.
 */
#include "diagnostics/png_file.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace rf::test {

std::optional<PngFile> read_png(const std::filesystem::path& path) {
    PngFile png;
    if (!stbi_info(path.c_str(), &png.width, &png.height, &png.channels)) return std::nullopt;
    int w = 0, h = 0, stored = 0;
    // Asks for three channels whatever the file holds; png.channels keeps the stored count.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &stored, 3);
    if (!pixels) return std::nullopt;
    png.rgb.assign(pixels, pixels + std::size_t(w) * h * 3);
    stbi_image_free(pixels);
    return png;
}

}  // namespace rf::test
