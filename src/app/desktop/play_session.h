#pragma once
// One game in one window, a frame at a time. start() opens the window and sets the game up,
// step() runs one frame (the window's events, the game's frame, the picture) and says whether
// to go on, finish() saves what the player earned and closes. A blocking desktop loop calls
// step() as its frame pacer allows; a browser can call it from its animation frame.
#include <memory>

#include "app/desktop/desktop_shell.h"
#include "app/host/headless_game.h"
#include "app/host/run_options.h"

namespace rf {

class PlaySession {
public:
    /// Opens the window and sets up the game on it. Null when either fails (no display,
    /// the profile held by another copy): `exit_code` says why, and the reason is printed.
    /// `window` sets the kind of window (a browser asks for an OpenGL ES 3.0 context);
    /// --fullscreen still applies.
    static std::unique_ptr<PlaySession> start(const RunOptions& options, int& exit_code, WindowOptions window = {});
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// One frame of `dt` seconds of real time: false once the player closed the window, the
    /// game asked to quit or the run's --frames are done. Nothing is drawn after a false.
    bool step(double dt);
    /// The frame rate the game wants now (a pacer's target; a browser's frames may differ).
    int target_frame_rate() const;
    /// Saves the player's progress and hands back `code`, the process's exit status.
    int finish(int code = 0);
    /// Tells the launch clock that a picture is on screen (for runs that draw without step()).
    void presented();

    HeadlessGame& game() { return *game_; }
    DesktopShell& shell() { return *shell_; }
    const RunOptions& options() const { return options_; }

private:
    struct SdlLifetime {
        SdlLifetime();
        ~SdlLifetime();
    };
    PlaySession(const RunOptions& options);

    SdlLifetime sdl_;   // first in, last out: SDL ends after the window and the sound
    RunOptions options_;
    std::unique_ptr<DesktopShell> shell_;
    std::unique_ptr<HeadlessGame> game_;
    long long frames_ = 0;
};

}  // namespace rf
