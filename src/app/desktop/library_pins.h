#pragma once
// Keeps the libraries that the window and the sound device pull in (GL drivers, their
// compiler, sound plugins) mapped until the process ends. SDL and Dear ImGui close them when
// a window or the device goes, but the drivers keep some allocations to the end, and once a
// library is unmapped a leak check cannot name them any more; the sanitizer builds suppress
// those reports by library name (tests/lsan.supp).
// One file per platform: library_pins_linux.cpp here; where no leak check runs, it may do nothing.
#include <set>
#include <string>

namespace rf {

/// The shared libraries mapped now.
std::set<std::string> loaded_libraries();
/// Makes every library loaded since `before` stay until the process ends.
void pin_libraries_loaded_since(const std::set<std::string>& before);

}  // namespace rf
