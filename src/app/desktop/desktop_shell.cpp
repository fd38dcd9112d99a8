#include "app/desktop/desktop_shell.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "app/desktop/library_pins.h"
#include "app/gl/backdrop_cache.h"
#include "app/gl/frame_key.h"
#include "app/gl/gl_api.h"
#include "app/gl/scene_renderer.h"
#include "app/gl/texture_cache.h"
#include "app/gl/ui_renderer.h"
#include "platform/render/ui_cover.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_order.h"
#include "platform/render/scene_draw_list.h"
#include "platform/render/ui_draw_list.h"
#include "scenes/content/game_meshes.h"

namespace rf {
namespace {
constexpr float kBars[3] = {0.0f, 0.0f, 0.0f};            // around the canvas when the window is not 16:9
constexpr float kBackdrop[3] = {0.055f, 0.07f, 0.11f};     // behind a scene without a 3D view
}  // namespace

DesktopShell::DesktopShell(const WindowOptions& options)
    : libraries_before_(loaded_libraries()), window_(options) {
    if (!window_.ok()) return;
    textures_ = std::make_unique<TextureCache>();
    backdrop_ = std::make_unique<BackdropCache>();
    scene_ = std::make_unique<SceneRenderer>(*textures_);
    scene_list_ = std::make_unique<render::SceneDrawListMaker>(content::meshes());
    ui_ = std::make_unique<UiRenderer>(window_.sdl(), window_.gl_context());
    ui_list_ = std::make_unique<render::UiDrawListMaker>();
    // The GL driver is loaded now (the first shaders compiled); keep it to the end.
    pin_libraries_loaded_since(libraries_before_);
}

DesktopShell::~DesktopShell() {
    // GL objects go while their context still exists.
    if (window_.ok()) window_.make_current();
    ui_.reset();
    scene_.reset();
    backdrop_.reset();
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
        // Shown, uncovered, resized: the window may have lost the frame it showed.
        if (event.type == SDL_WINDOWEVENT) shown_valid_ = false;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            window_.toggle_fullscreen();
            continue;
        }
        if (feed_input) input_.feed(event, canvas, engine.input(), engine.ui().typing());
    }
    return open;
}

void DesktopShell::render(Engine& engine) { draw_frame(engine, false); }

bool DesktopShell::render_if_changed(Engine& engine) { return draw_frame(engine, true); }

bool DesktopShell::draw_frame(Engine& engine, bool may_reuse) {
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

    // What this frame shows, worked out before anything is drawn. The scene is drawn only
    // below the interface's solid strip along the top (one row more than the strip leaves, for
    // its rounding), and not at all under a solid plate over the whole canvas.
    const auto& order = ui_draw_order(engine);
    const UiLayers layers = ui_layers(engine, order);
    const float band = opaque_top_band(engine, order) * canvas.scale * py;   // framebuffer rows
    const int hidden = std::clamp(int(band) - 1, 0, vh);
    const render::SceneDrawList* list = nullptr;
    if (!layers.view_covered && scene_->ok()) list = &scene_list_->make(engine, float(vw) / float(vh), float(hidden) / float(vh));
    const bool scene = list && list->has_view;
    const render::UiDrawList& ui = ui_list_->make(engine, order, layers, canvas, *ui_);
    // Under a plain plate over the whole canvas the frame is cleared to its colour (through 8
    // bits, as the plate would have been drawn): a clear costs next to nothing, a full-screen
    // fill a whole screen of shading.
    float backdrop[3] = {kBackdrop[0], kBackdrop[1], kBackdrop[2]};
    if (layers.cover) {
        const Color c = layers.cover->get<Image>()->color;
        auto byte = [](float v) { return float(int(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f)) / 255.f; };
        backdrop[0] = byte(c.r), backdrop[1] = byte(c.g), backdrop[2] = byte(c.b);
    }
    // The keys upload what is new first, so the count of uploads comes last.
    top_key_.clear();
    ui_->append_top_key(ui, *textures_, top_key_);
    backdrop_key_.clear();
    ui_->append_backdrop_key(ui, *textures_, backdrop_key_);
    if (scene) scene_->append_key(*list, backdrop_key_);
    for (int v : {dw, dh, vx, vy, vw, vh, hidden, int(scene)}) append_bytes(backdrop_key_, v);
    for (float v : backdrop) append_bytes(backdrop_key_, v);
    append_bytes(backdrop_key_, textures_->uploads());

    const bool same_backdrop = shown_valid_ && backdrop_key_ == last_backdrop_key_;
    if (may_reuse && same_backdrop && top_key_ == last_top_key_) {
        drawn_ = false;   // the window keeps showing that frame
        return false;
    }
    ui_->build(ui, *textures_);

    auto draw_backdrop = [&] {
        glDisable(GL_SCISSOR_TEST);
        if (vx > 0 || vy > 0 || vw < dw || vh < dh) {   // bars only where the window is not 16:9
            glViewport(0, 0, dw, dh);
            glClearColor(kBars[0], kBars[1], kBars[2], 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glViewport(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        glClearColor(backdrop[0], backdrop[1], backdrop[2], 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (scene) {
            glScissor(vx, vy, vw, vh - hidden);
            scene_->draw(*list);
        }
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, dw, dh);
        ui_->draw_backdrop();
    };
    // A backdrop under a modal panel that stayed as it was is drawn once into a picture and
    // from then on shown from it; one that changes each frame is drawn straight into the window.
    const bool cacheable = layers.backdrop_end > 0 && same_backdrop;
    if (cacheable && backdrop_->filled) {
        backdrop_->show();
    } else if (cacheable && backdrop_->draw_into(dw, dh)) {
        draw_backdrop();
        backdrop_->filled = true;
        backdrop_->show();
    } else {
        backdrop_->filled = false;
        draw_backdrop();
    }
    ui_->draw_top();

    std::swap(last_backdrop_key_, backdrop_key_);
    std::swap(last_top_key_, top_key_);
    shown_valid_ = true;
    drawn_ = true;
    // Let go of the GPU copies of textures a finished scene left behind, now and then.
    if (++frames_ % 120 == 0) {
        textures_->sweep();
        scene_->sweep();
    }
    return true;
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
    if (!drawn_) return;   // nothing new: the window shows the frame it has
    drawn_ = false;
    window_.swap();
    frames_in_flight_.frame_submitted();
    // Drivers load parts of themselves on first use, the first frame included.
    if (frames_ <= 1) pin_libraries_loaded_since(libraries_before_);
}

}  // namespace rf
