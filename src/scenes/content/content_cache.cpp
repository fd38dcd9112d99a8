/*
 * Keeps generated pictures and sound samples as binary files in one folder that the whole process
 * shares. A lookup reads the file named after the content, checks its kind, sizes and exact
 * length, and returns the data; when the file is missing or fails a check, the maker runs and its
 * result is written back. The folder has to be set before the first lookup that should use it,
 * because with an empty folder both lookups just call the maker.
 */
#include "scenes/content/content_cache.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/base/log.h"
#include "platform/engine/file_write.h"

namespace rf::content {
namespace {

std::filesystem::path& folder_in_use() {
    static std::filesystem::path folder;
    return folder;
}

// Each file: a four-letter kind, then 32-bit little-endian sizes, then the data.
constexpr char kPictureKind[4] = {'R', 'F', 'P', '1'};
constexpr char kSamplesKind[4] = {'R', 'F', 'S', '1'};
constexpr std::uint32_t kMaxPictureSide = 4096;
// 5,292,000 samples, a little over 10 MB at two bytes each.
constexpr std::uint32_t kMaxSamples = 44100 * 120;

// Byte i takes bits 8i to 8i + 7, so 300 is written as 2c 01 00 00 whatever the machine's own byte
// order.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
// Needs at + 4 bytes in `in` and does not check; both lookups compare the length with their header
// size first.
std::uint32_t get_u32(const std::vector<std::uint8_t>& in, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(in[at + i]) << (8 * i);
    return v;
}

std::filesystem::path file_for(std::string_view name, const char* extension) {
    return folder_in_use() / (std::string(name) + extension);
}

/// The file's bytes if it is there (empty otherwise).
std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed write is only logged: the lookup still returns what it made, so a full disk costs time
// but no content.
void keep(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    const FileWriteResult written = write_file_atomically(path, bytes);
    if (!written.ok) log_line("content cache: cannot keep " + path.string() + " (" + written.problem + "); it is made again next time");
}

void unreadable(const std::filesystem::path& path) {
    log_line("content cache: " + path.string() + " is not a file this game wrote; it is made again");
}

}  // namespace

void set_cache_folder(const std::filesystem::path& folder) {
    folder_in_use() = folder;
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // What other builds kept is of no use to this one.
    const std::filesystem::path parent = folder.parent_path();
    // Every other directory beside the folder is deleted with its contents, so the folder needs a
    // parent that holds nothing but caches. A removal that fails does not end the sweep, since
    // increment sets ec anew before the condition reads it.
    for (auto it = std::filesystem::directory_iterator(parent, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->is_directory() && it->path().filename() != folder.filename()) std::filesystem::remove_all(it->path(), ec);
}

const std::filesystem::path& cache_folder() { return folder_in_use(); }

Texture cached_picture(std::string_view name, const std::function<Texture()>& make) {
    if (folder_in_use().empty()) return make();
    const std::filesystem::path path = file_for(name, ".picture");
    const std::vector<std::uint8_t> bytes = read_file(path);
    if (!bytes.empty()) {
        if (bytes.size() >= 12 && std::memcmp(bytes.data(), kPictureKind, 4) == 0) {
            const std::uint32_t w = get_u32(bytes, 4), h = get_u32(bytes, 8);
            // The length must match exactly, so a cut-off file is refused: a 64 x 64 picture takes
            // 12 + 16384 = 16396 bytes.
            if (w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide && bytes.size() == 12 + std::size_t(w) * h * 4) {
                Texture t{std::string(name), int(w), int(h)};
                std::memcpy(t.rgba.data(), bytes.data() + 12, t.rgba.size());
                return t;
            }
        }
        unreadable(path);
    }
    Texture made = make();
    std::vector<std::uint8_t> out(kPictureKind, kPictureKind + 4);
    put_u32(out, std::uint32_t(made.width));
    put_u32(out, std::uint32_t(made.height));
    out.insert(out.end(), made.rgba.begin(), made.rgba.end());
    keep(path, out);
    return made;
}

std::vector<std::int16_t> cached_samples(std::string_view name, const std::function<std::vector<std::int16_t>()>& make) {
    if (folder_in_use().empty()) return make();
    const std::filesystem::path path = file_for(name, ".samples");
    const std::vector<std::uint8_t> bytes = read_file(path);
    if (!bytes.empty()) {
        if (bytes.size() >= 8 && std::memcmp(bytes.data(), kSamplesKind, 4) == 0) {
            const std::uint32_t n = get_u32(bytes, 4);
            if (n <= kMaxSamples && bytes.size() == 8 + std::size_t(n) * 2) {
                std::vector<std::int16_t> samples(n);
                for (std::uint32_t i = 0; i < n; ++i)
                    samples[i] = std::int16_t(std::uint16_t(bytes[8 + 2 * i]) | std::uint16_t(bytes[9 + 2 * i]) << 8);
                return samples;
            }
        }
        unreadable(path);
    }
    std::vector<std::int16_t> made = make();
    // The reading side refuses counts above the limit, so a file this long would be rejected and
    // made again on every run.
    if (made.size() > kMaxSamples) return made;
    std::vector<std::uint8_t> out(kSamplesKind, kSamplesKind + 4);
    put_u32(out, std::uint32_t(made.size()));
    // Low byte first. The cast to unsigned keeps the bit pattern of negative samples: -2 is
    // 0xfffe, stored as fe ff and read back as -2.
    for (std::int16_t s : made) {
        out.push_back(std::uint8_t(std::uint16_t(s) & 0xff));
        out.push_back(std::uint8_t(std::uint16_t(s) >> 8));
    }
    keep(path, out);
    return made;
}

}  // namespace rf::content
