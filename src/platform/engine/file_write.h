#pragma once
// Writing a file whole or not at all. The steps are shared (file_write.cpp); what follows the
// rename is each platform's own (file_write_settle.h).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rf {

struct FileWriteResult {
    bool ok = false;
    std::string problem;   // why not, when !ok
};

/// Writes `bytes` to `path`, creating missing folders. The bytes go to a temporary file in the
/// same folder, reach the disk, and only then replace `path` by a rename, so a crash leaves the
/// old file or the new one, never a part. On failure nothing at `path` changes and the
/// temporary file is removed. Logs nothing: the caller names what it was writing.
FileWriteResult write_file_atomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace rf
