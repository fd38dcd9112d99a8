// The desktop game, top to bottom: open the window, set the game up with real sound, then
// run frames until the player closes the window (or until a screenshot or a script is done).
#include "app/desktop/desktop_main.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/desktop/date_service_companion.h"
#include "app/desktop/desktop_shell.h"
#include "app/desktop/device_facts.h"
#include "app/desktop/frame_pacer.h"
#include "app/desktop/mixer_audio.h"
#include "app/gl/gl_render_targets.h"
#include "app/host/bot_runs.h"
#include "app/host/headless_game.h"
#include "app/host/run_options.h"
#include "app/host/script_driver.h"
#include "platform/base/log.h"
#include "platform/engine/app_services.h"
#include "platform/engine/engine.h"
#include "platform/engine/store_service.h"
#include "rally_version.h"
#include "scenes/content/content_cache.h"

namespace rf {
namespace {

// The exit status of a copy that found its profile in use by another copy of the game.
constexpr int kProfileInUse = 3;

/// Tells, once, how long the player waited from launch until the first picture was on screen.
class FirstFrameClock {
public:
    void presented() {
        if (told_) return;
        told_ = true;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launch_).count();
        log_line("rallyfield: the first frame was on screen " + std::to_string(int(ms + 0.5)) + " ms after launch");
    }

private:
    std::chrono::steady_clock::time_point launch_ = std::chrono::steady_clock::now();
    bool told_ = false;
};

/// SDL's own start and end, around everything else.
struct SdlLifetime {
    SdlLifetime() { SDL_SetMainReady(); }
    ~SdlLifetime() { SDL_Quit(); }
};

/// Gives the new engine what a desktop has: its platform, real sound, the graphics device and
/// its render targets, and the display's facts.
/// The screen size stays the 1280 x 720 canvas: the pointer arrives in canvas pixels
/// whatever the window's size, and the game casts its rays in that space.
/// The name of this build's content cache: the game's version and when its executable was
/// built, so a rebuilt game never reads what an older one made.
std::string build_key() {
    std::error_code ec;
    const auto built = std::filesystem::last_write_time("/proc/self/exe", ec);
    const long long stamp = ec ? 0 : static_cast<long long>(built.time_since_epoch().count());
    return std::string(build::kVersion) + "-" + std::to_string(stamp);
}

void configure_desktop(Engine& engine, DesktopShell& shell, bool offline) {
    engine.app().platform = Platform::Desktop;
    // Pictures and music made at launch are kept for the next one (the profile is ours now).
    content::set_cache_folder(engine.app().data_folder / "cache" / build_key());
    // The menu's search texts follow the machine's network; --offline keeps them offline.
    if (!offline) engine.app().reachability_probe = probe_network_interfaces;
    engine.app().url_opener = [](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) std::fprintf(stderr, "rallyfield: cannot open %s: %s\n", url.c_str(), SDL_GetError());
    };
    shell.window().make_current();
    read_window_device_facts(shell.window(), engine.app().device);
    engine.set_render_targets(std::make_unique<GlRenderTargets>());
    if (auto audio = MixerAudio::open()) engine.set_audio(std::move(audio));
}

void sweep_sounds(Engine& engine) {
    if (auto* mixer = dynamic_cast<MixerAudio*>(&engine.audio())) mixer->sweep();
}

bool save_screenshot(DesktopShell& shell, const std::string& path) {
    if (!write_png(shell.read_back(), path)) {
        std::fprintf(stderr, "rallyfield: cannot write the screenshot %s\n", path.c_str());
        return false;
    }
    return true;
}

/// N frames of 1/60 s, as the headless runner steps them, so a picture shows the same moment.
int run_screenshot(HeadlessGame& game, DesktopShell& shell, const RunOptions& options, FirstFrameClock& clock) {
    Engine& engine = game.engine();
    const int frames = options.frames > 0 ? options.frames : 1;
    for (int i = 1; i <= frames; ++i) {
        shell.pump_events(engine, false);
        game.advance(1);
        shell.render(engine);
        if (i == frames && !save_screenshot(shell, options.screenshot)) return 1;
        shell.present();
        clock.presented();
    }
    return 0;
}

/// A script drives the game frame by frame; every frame is drawn as it happens.
int run_script_in_window(HeadlessGame& game, DesktopShell& shell, const RunOptions& options) {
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

/// The game as a player has it: real time, capped at the game's frame rate.
int play(HeadlessGame& game, DesktopShell& shell, const RunOptions& options, FirstFrameClock& clock) {
    Engine& engine = game.engine();
    FramePacer pacer(engine.app().target_frame_rate);
    for (long long frame = 1;; ++frame) {
        pacer.set_rate(engine.app().target_frame_rate);
        const double dt = pacer.wait();
        if (!shell.pump_events(engine)) break;
        engine.frame(dt);
        if (engine.app().quit_requested) break;
        shell.render_if_changed(engine);
        shell.present();
        clock.presented();
        if (frame % 300 == 0) sweep_sounds(engine);
        if (options.frames > 0 && frame >= options.frames) break;
    }
    return 0;
}

}  // namespace

int run_desktop(const RunOptions& options) {
    FirstFrameClock clock;
    SdlLifetime sdl;
    RunOptions run = options;
    if (run.data_dir.empty()) run.data_dir = player_data_folder().string();
    run.house_ads = true;   // ads in the window are ours, watched, skipped and closed by the player

    WindowOptions window;
    window.fullscreen = run.fullscreen;
    DesktopShell shell(window);
    if (!shell.ok()) {
        std::fprintf(stderr, "rallyfield: %s (try --headless)\n", shell.error().c_str());
        return 1;
    }

    int code = 0;
    {
        HeadlessGame game(run, [&](Engine& engine) { configure_desktop(engine, shell, run.offline); });
        if (game.profile_in_use()) {
            const std::string message = "Rallyfield is already running with the profile in " +
                                        game.data_folder().string() + ". Close it first.";
            std::fprintf(stderr, "rallyfield: %s\n", escaped_line(message).c_str());
            // A player who started the game twice sees why the second window closes; a scripted
            // or screenshot run has nobody to click the dialog away.
            if (run.script.empty() && run.screenshot.empty())
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Rallyfield", message.c_str(), shell.window().sdl());
            return kProfileInUse;
        }

        if (!run.screenshot.empty() && run.script.empty()) code = run_screenshot(game, shell, run, clock);
        else if (!run.script.empty()) code = run_script_in_window(game, shell, run);
        else {
            DateServiceCompanion date_service(run.date_service);
            code = play(game, shell, run, clock);
        }
    }
    // Closing the window ends the game: what the player earned is on disk before we go.
    store().flush();
    return code;
}

}  // namespace rf
