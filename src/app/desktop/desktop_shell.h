#pragma once
// One window showing one game: it turns window events into the game's input and draws each
// frame (the 3D scene letterboxed onto the 16:9 canvas, the UI over it). The play loop, the
// scripted window runs, the screenshots and the render benchmark all draw through it.
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/desktop/desktop_window.h"
#include "app/desktop/input_feed.h"
#include "app/gl/frames_in_flight.h"
#include "app/present/canvas_layout.h"
#include "platform/engine/texture.h"

namespace rf {

class Engine;
class SceneRenderer;
class TextureCache;
class UiRenderer;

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
    /// The back buffer as a texture, row 0 at the top (call after render, before present).
    Texture read_back() const;
    void present();
    /// Frames handed to the driver and not yet drawn (never more than a couple).
    std::size_t unfinished_frames() const { return frames_in_flight_.unfinished(); }

    /// Where the canvas sits in the window now.
    CanvasLayout layout() const;

private:
    std::set<std::string> libraries_before_;   // mapped before the window opened
    DesktopWindow window_;
    FramesInFlight frames_in_flight_;   // after window_: its fences go before the context
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    InputFeed input_;
    long long frames_ = 0;
};

}  // namespace rf
