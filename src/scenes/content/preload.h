#pragma once
// The match's content as asset jobs: a background load of the match scene runs one per frame,
// so its progress bar follows real work. Each job fills one of the content caches; once a cache
// is filled its job costs nothing.
#include <functional>
#include <vector>

namespace rf::content {

/// Jobs that make every texture, sprite and sound the match uses.
std::vector<std::function<void()>> match_content_jobs();

}  // namespace rf::content
