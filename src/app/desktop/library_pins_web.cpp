#include "app/desktop/library_pins.h"

namespace rf {

// A page loads no shared libraries: the browser's WebGL and Web Audio are not ours to keep.
std::set<std::string> loaded_libraries() { return {}; }
void pin_libraries_loaded_since(const std::set<std::string>&) {}

}  // namespace rf
