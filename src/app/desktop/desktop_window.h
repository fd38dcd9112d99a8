#pragma once
// The game's window with its OpenGL 3.3 core context (or an OpenGL ES 3.0 one on request): resizable, 1280 x 720 to begin with,
// fullscreen on request (F11 toggles it).
#include <string>

struct SDL_Window;

namespace rf {

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool visible = true;       // hidden windows serve the render benchmark
    bool gl_es = false;        // an OpenGL ES 3.0 context, as a phone or a browser has, instead of GL 3.3 core
    const char* title = "Rallyfield";
};

class DesktopWindow {
public:
    /// Opens the window and makes its context current; check ok() (error() says why not).
    explicit DesktopWindow(const WindowOptions& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool ok() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Window* sdl() const { return window_; }
    void* gl_context() const { return context_; }

    /// Window size in the coordinates of pointer events.
    void size(int& width, int& height) const;
    /// Size of the framebuffer in pixels (larger than size() on a high-density display).
    void drawable_size(int& width, int& height) const;
    /// Makes this window's context the one GL calls draw with.
    void make_current() const;
    void toggle_fullscreen();
    void swap();
    /// The GL renderer's name, for the device facts the game can show.
    std::string renderer_name() const;

private:
    void set_icon();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};

}  // namespace rf
