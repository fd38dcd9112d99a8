#pragma once
// Content the game makes kept between runs: a picture or a sound made while the game starts
// or a match loads is written to a cache folder the first time, and later runs read it back
// instead of making it again. The folder's name carries the build (see set_cache_folder), so a
// new build makes everything afresh. Without a folder (headless runs, the tests) everything is
// made every time, and nothing is written. From the main thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/texture.h"

namespace rf::content {

/// Keeps content in `folder` from now on (empty: nowhere). Other folders beside it, left by
/// other builds, are removed.
void set_cache_folder(const std::filesystem::path& folder);
const std::filesystem::path& cache_folder();

/// The picture kept under `name`, or, if there is none (or it is unreadable), `make()`, kept.
Texture cached_picture(std::string_view name, const std::function<Texture()>& make);
/// The same for a sound's samples.
std::vector<std::int16_t> cached_samples(std::string_view name, const std::function<std::vector<std::int16_t>()>& make);

}  // namespace rf::content
