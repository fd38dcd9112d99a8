#pragma once
// What a platform does once a file written whole has replaced the old one: one file per platform
// implements it (file_write_posix.cpp, file_write_web.cpp).
#include <filesystem>

namespace rf {

/// Called after the rename that put `path` (in `folder`) in place.
void settle_replaced_file(const std::filesystem::path& folder, const std::filesystem::path& path);

}  // namespace rf
