#include "app/desktop/render_threads.h"

namespace rf {

// The browser draws with its own GPU process; a page has no rasteriser threads to choose.
void choose_render_threads() {}

}  // namespace rf
