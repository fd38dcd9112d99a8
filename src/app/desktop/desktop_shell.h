#pragma once
// One window showing one game: it turns window events into the game's input and draws each
// frame (the 3D scene letterboxed onto the 16:9 canvas, the UI over it). The play loop, the
// scripted window runs, the screenshots and the render benchmark all draw through it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/desktop_window.h"
#include "app/desktop/input_feed.h"
#include "app/gl/frames_in_flight.h"
#include "platform/render/canvas_layout.h"
#include "platform/engine/texture.h"

namespace rf {

class BackdropCache;
class Engine;
class SceneRenderer;
class TextureCache;
class UiRenderer;
namespace render {
class SceneDrawListMaker;
class UiDrawListMaker;
}

class DesktopShell {
public:
    /// Opens the window; check ok().
    explicit DesktopShell(const WindowOptions& options);
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    bool ok() const;
    const std::string& error() const { return window_.error(); }
    DesktopWindow& window() { return window_; }

    /// Handles the window's pending events; false once the player closed the window.
    /// `feed_input`: mouse, touch and keys become the game's input (off while a script drives it).
    bool pump_events(Engine& engine, bool feed_input = true);
    /// Draws the engine's current state into the back buffer.
    void render(Engine& engine);
    /// Like render, unless nothing the player would see changed since the frame last shown:
    /// then nothing is drawn, present() shows that frame on (swaps nothing), and this is false.
    bool render_if_changed(Engine& engine);
    /// The back buffer as a texture, row 0 at the top (call after render, before present).
    Texture read_back() const;
    void present();
    /// Frames handed to the driver and not yet drawn (never more than a couple).
    std::size_t unfinished_frames() const { return frames_in_flight_.unfinished(); }

    /// Where the canvas sits in the window now.
    CanvasLayout layout() const;

private:
    /// `may_reuse`: the frame shown last may stay if nothing changed.
    bool draw_frame(Engine& engine, bool may_reuse);

    std::set<std::string> libraries_before_;   // mapped before the window opened
    DesktopWindow window_;
    FramesInFlight frames_in_flight_;   // after window_: its fences go before the context
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<render::SceneDrawListMaker> scene_list_;   // what the scene draws this frame
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<render::UiDrawListMaker> ui_list_;   // what the interface draws this frame
    InputFeed input_;
    long long frames_ = 0;
    // What decided the last frame drawn: the part under a modal panel's dimming (with the 3D
    // view) and the rest. Equal bytes give an equal picture.
    std::vector<std::uint8_t> backdrop_key_, top_key_, last_backdrop_key_, last_top_key_;
    std::unique_ptr<BackdropCache> backdrop_;
    bool drawn_ = false;          // the back buffer holds a new frame to show
    bool shown_valid_ = false;    // the window shows the frame of last_*_key_
};

}  // namespace rf
