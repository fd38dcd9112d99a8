#pragma once
// Reads a PNG back for the crop's tests: its size, its channel count and its pixels.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace rf::test {

struct PngFile {
    int width = 0, height = 0, channels = 0;   // channels as stored in the file
    std::vector<std::uint8_t> rgb;             // width * height * 3, row 0 at the top
};

std::optional<PngFile> read_png(const std::filesystem::path& path);

}  // namespace rf::test
