#include "app/desktop/desktop_shell.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "app/desktop/library_pins.h"
#include "app/gl/gl_api.h"
#include "app/gl/scene_renderer.h"
#include "app/gl/texture_cache.h"
#include "app/gl/ui_renderer.h"
#include "app/present/ui_cover.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui_order.h"

namespace rf {
namespace {
constexpr float kBars[3] = {0.0f, 0.0f, 0.0f};            // around the canvas when the window is not 16:9
constexpr float kBackdrop[3] = {0.055f, 0.07f, 0.11f};     // behind a scene without a 3D view
}  // namespace

DesktopShell::DesktopShell(const WindowOptions& options)
    : libraries_before_(loaded_libraries()), window_(options) {
    if (!window_.ok()) return;
    textures_ = std::make_unique<TextureCache>();
    scene_ = std::make_unique<SceneRenderer>(*textures_);
    ui_ = std::make_unique<UiRenderer>(window_.sdl(), window_.gl_context());
    // The GL driver is loaded now (the first shaders compiled); keep it to the end.
    pin_libraries_loaded_since(libraries_before_);
}

DesktopShell::~DesktopShell() {
    // GL objects go while their context still exists.
    if (window_.ok()) window_.make_current();
    ui_.reset();
    scene_.reset();
    textures_.reset();
}

bool DesktopShell::ok() const { return window_.ok() && ui_; }

CanvasLayout DesktopShell::layout() const {
    int w = 0, h = 0;
    window_.size(w, h);
    return CanvasLayout::fit(float(w), float(h));
}

bool DesktopShell::pump_events(Engine& engine, bool feed_input) {
    bool open = true;
    const CanvasLayout canvas = layout();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            open = false;
            continue;
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            window_.toggle_fullscreen();
            continue;
        }
        if (feed_input) input_.feed(event, canvas, engine.input(), engine.ui().typing());
    }
    return open;
}

void DesktopShell::render(Engine& engine) {
    window_.make_current();
    int dw = 0, dh = 0;
    window_.drawable_size(dw, dh);
    const CanvasLayout canvas = layout();
    // The canvas in framebuffer pixels (GL's origin is bottom-left).
    const float px = canvas.window_width > 0 ? float(dw) / canvas.window_width : 1.f;
    const float py = canvas.window_height > 0 ? float(dh) / canvas.window_height : 1.f;
    const int vx = int(canvas.x * px + 0.5f), vw = std::max(1, int(canvas.width() * px + 0.5f));
    const int vh = std::max(1, int(canvas.height() * py + 0.5f));
    const int vy = dh - int(canvas.y * py + 0.5f) - vh;

    glDisable(GL_SCISSOR_TEST);
    if (vx > 0 || vy > 0 || vw < dw || vh < dh) {   // bars only where the window is not 16:9
        glViewport(0, 0, dw, dh);
        glClearColor(kBars[0], kBars[1], kBars[2], 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glClearColor(kBackdrop[0], kBackdrop[1], kBackdrop[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The scene is drawn only below the interface's solid strip along the top: nothing of it
    // would show there. One row more than the strip leaves is drawn, for the strip's rounding.
    const auto order = ui_draw_order(engine);
    const float band = opaque_top_band(engine, order) * canvas.scale * py;   // framebuffer rows
    const int hidden = std::clamp(int(band) - 1, 0, vh);
    glScissor(vx, vy, vw, vh - hidden);
    scene_->draw(engine, float(vw) / float(vh), float(hidden) / float(vh));
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, dw, dh);

    ui_->draw(engine, order, canvas, *textures_);
    // Let go of the GPU copies of textures a finished scene left behind, now and then.
    if (++frames_ % 120 == 0) textures_->sweep();
}

Texture DesktopShell::read_back() const {
    window_.make_current();
    int w = 0, h = 0;
    window_.drawable_size(w, h);
    Texture shot("screenshot", w, h);
    std::vector<std::uint8_t> rows(std::size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows run bottom-up; a texture's top-down.
    const std::size_t stride = std::size_t(w) * 4;
    for (int y = 0; y < h; ++y) std::memcpy(&shot.rgba[std::size_t(y) * stride], &rows[std::size_t(h - 1 - y) * stride], stride);
    for (std::size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
    return shot;
}

void DesktopShell::present() {
    window_.swap();
    frames_in_flight_.frame_submitted();
    // Drivers load parts of themselves on first use, the first frame included.
    if (frames_ <= 1) pin_libraries_loaded_since(libraries_before_);
}

}  // namespace rf
