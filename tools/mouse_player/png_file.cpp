/*
 * Turns a Frame's packed 0x00RRGGBB pixels into the three bytes a pixel that stb writes as PNG,
 * and back.
 */
#include "png_file.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace mouse_player {

bool write_png(const Frame& frame, const std::string& path) {
    // frame.pixels must hold width * height entries, as stb reads that many triples from this
    // buffer.
    std::vector<unsigned char> rgb(frame.pixels.size() * 3);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        rgb[3 * i] = (frame.pixels[i] >> 16) & 0xff;
        rgb[3 * i + 1] = (frame.pixels[i] >> 8) & 0xff;
        rgb[3 * i + 2] = frame.pixels[i] & 0xff;
    }
    return stbi_write_png(path.c_str(), frame.width, frame.height, 3, rgb.data(), frame.width * 3) != 0;
}

bool read_png(const std::string& path, Frame& frame) {
    int w = 0, h = 0, n = 0;
    // Asking for 3 channels makes stb convert grey or alpha pictures too, so the loop steps by 3
    // whatever n says; on failure frame keeps its old contents.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!data) return false;
    frame.width = w;
    frame.height = h;
    frame.pixels.resize(std::size_t(w) * std::size_t(h));
    for (std::size_t i = 0; i < frame.pixels.size(); ++i)
        frame.pixels[i] = (std::uint32_t(data[3 * i]) << 16) | (std::uint32_t(data[3 * i + 1]) << 8) | data[3 * i + 2];
    stbi_image_free(data);
    return true;
}

}  // namespace mouse_player
