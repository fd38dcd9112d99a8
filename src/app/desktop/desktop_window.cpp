/*
 * Opens an SDL window with an OpenGL context and wraps the calls made on the pair. The constructor
 * works in stages, and the first that fails leaves its message in error_ and returns, so context_
 * stays null and ok() is false. The destructor tests both handles because construction can stop
 * before either exists.
 */
#include "app/desktop/desktop_window.h"

#include <SDL.h>

#include "app/desktop/render_threads.h"
#include "app/gl/gl_api.h"
#include "scenes/content/app_icon.h"

namespace rf {

DesktopWindow::DesktopWindow(const WindowOptions& options) {
    choose_render_threads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("cannot start the video system: ") + SDL_GetError();
        return;
    }
    // SDL applies these attributes when the window and context are created, so they are set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gl_es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, options.gl_es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    set_icon();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string(options.gl_es ? "cannot get an OpenGL ES 3.0 context: " : "cannot get an OpenGL 3.3 context: ") + SDL_GetError();
        return;
    }
    // The swap interval belongs to the current context, so this comes first. An interval of -1
    // asks for adaptive sync; where that is refused, 1 asks for plain sync.
    SDL_GL_MakeCurrent(window_, context_);
    // Wait for the display where it can; the shell caps the rate itself where it cannot.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

DesktopWindow::~DesktopWindow() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopWindow::size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void DesktopWindow::drawable_size(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void DesktopWindow::make_current() const {
    if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

void DesktopWindow::toggle_fullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopWindow::swap() { SDL_GL_SwapWindow(window_); }

std::string DesktopWindow::renderer_name() const {
    // glGetString gives null when no context is current, hence the fallback name.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown";
}

/// The game's icon on the window, for the task bar and the window switcher: the same picture as
/// the menu entry's.
void DesktopWindow::set_icon() {
    const Texture icon = content::app_icon(64);
    // The surface borrows the icon's pixels instead of copying them, so the icon must outlive it.
    // Rows are tightly packed at 4 bytes a pixel: 64 pixels make a pitch of 256.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;   // the window works without one
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

}  // namespace rf
