#include "app/desktop/device_facts.h"

#include <SDL.h>

#include <cstring>
#include <string_view>

#include "app/desktop/desktop_window.h"
#include "app/gl/gl_api.h"
#include "platform/engine/app_services.h"

namespace rf {
namespace {

// The extensions' enum values, as their registry entries give them; not every GL header declares them.
constexpr GLenum kDedicatedVideoMemoryNvx = 0x9047;   // GL_NVX_gpu_memory_info, in KB
constexpr int kRendererVideoMemoryMesa = 0x8187;      // GLX_MESA_query_renderer, in MB

bool has_gl_extension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (ext && name == ext) return true;
    }
    return false;
}

/// Graphics memory in MB as the driver reports it, 0 when it reports none.
int graphics_memory_mb() {
    if (has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        glGetIntegerv(kDedicatedVideoMemoryNvx, &kb);
        if (kb > 0) return kb / 1024;
    }
    // Mesa answers through GLX, so only an X11 window can ask; under EGL there is no such query.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) {
        using Query = int (*)(int attribute, unsigned int* value);
        if (auto query = reinterpret_cast<Query>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"))) {
            unsigned int mb = 0;
            if (query(kRendererVideoMemoryMesa, &mb) && mb > 0 && mb < 0x7fffffffu) return int(mb);
        }
    }
    return 0;
}

}  // namespace

void read_window_device_facts(const DesktopWindow& window, DeviceInfo& device) {
    device.graphics_device = window.renderer_name();
    device.graphics_memory_mb = graphics_memory_mb();
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window.sdl());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) {
        device.display_width = mode.w;
        device.display_height = mode.h;
        device.display_refresh_hz = mode.refresh_rate;
    }
}

}  // namespace rf
