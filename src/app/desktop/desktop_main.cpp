// The desktop game, top to bottom: open the window, set the game up with real sound, then
// run frames until the player closes the window (or until a screenshot or a script is done).
#include "app/desktop/desktop_main.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop/date_service_companion.h"
#include "app/desktop/frame_pacer.h"
#include "app/desktop/play_session.h"
#include "app/host/bot_runs.h"
#include "app/host/script_driver.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"

namespace rf {
namespace {

bool save_screenshot(DesktopShell& shell, const std::string& path) {
    if (!write_png(shell.read_back(), path)) {
        std::fprintf(stderr, "rallyfield: cannot write the screenshot %s\n", path.c_str());
        return false;
    }
    return true;
}

/// N frames of 1/60 s, as the headless runner steps them, so a picture shows the same moment.
int run_screenshot(PlaySession& session) {
    HeadlessGame& game = session.game();
    DesktopShell& shell = session.shell();
    const RunOptions& options = session.options();
    const int frames = options.frames > 0 ? options.frames : 1;
    for (int i = 1; i <= frames; ++i) {
        shell.pump_events(game.engine(), false);
        game.advance(1);
        shell.render(game.engine());
        if (i == frames && !save_screenshot(shell, options.screenshot)) return 1;
        shell.present();
        session.presented();
    }
    return 0;
}

/// A script drives the game frame by frame; every frame is drawn as it happens.
int run_script_in_window(PlaySession& session) {
    HeadlessGame& game = session.game();
    DesktopShell& shell = session.shell();
    const RunOptions& options = session.options();
    std::vector<ScriptCommand> commands;
    if (!load_script(options.script, commands)) return 2;
    Engine& engine = game.engine();
    bool open = true;
    engine.on_frame_end = [&] {
        if (!open) return;
        open = shell.pump_events(engine, false);
        shell.render_if_changed(engine);
        shell.present();
    };
    install_autoplayer(game, options);
    const ScriptResult result = run_script(game, commands, std::cout);
    engine.on_frame_end = nullptr;
    if (!result.ok) {
        std::fprintf(stderr, "rallyfield: script %s\n", escaped_line(result.message).c_str());
        return 2;
    }
    if (!options.screenshot.empty()) {
        shell.render(engine);
        if (!save_screenshot(shell, options.screenshot)) return 1;
    }
    return 0;
}

/// The game as a player has it: real time, capped at the game's frame rate, one step a frame.
int play(PlaySession& session) {
    DateServiceCompanion date_service(session.options().date_service);
    FramePacer pacer(session.target_frame_rate());
    for (;;) {
        pacer.set_rate(session.target_frame_rate());
        if (!session.step(pacer.wait())) break;
    }
    return 0;
}

}  // namespace

int run_desktop(const RunOptions& options) {
    int code = 0;
    std::unique_ptr<PlaySession> session = PlaySession::start(options, code);
    if (!session) return code;
    const RunOptions& run = session->options();
    if (!run.screenshot.empty() && run.script.empty()) code = run_screenshot(*session);
    else if (!run.script.empty()) code = run_script_in_window(*session);
    else code = play(*session);
    return session->finish(code);
}

}  // namespace rf
