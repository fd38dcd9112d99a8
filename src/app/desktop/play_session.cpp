#include "app/desktop/play_session.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/desktop/device_facts.h"
#include "app/desktop/mixer_audio.h"
#include "app/gl/gl_render_targets.h"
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
// How often the sounds that finished playing give back their channels, in frames.
constexpr long long kSweepEvery = 300;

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
FirstFrameClock& first_frame_clock() {
    static FirstFrameClock clock;   // started with the process, as near to launch as we get
    return clock;
}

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

}  // namespace

PlaySession::SdlLifetime::SdlLifetime() { SDL_SetMainReady(); }
PlaySession::SdlLifetime::~SdlLifetime() { SDL_Quit(); }

PlaySession::PlaySession(const RunOptions& options) : options_(options) {}

PlaySession::~PlaySession() {
    game_.reset();   // the game's sound and textures go while the window and SDL still exist
    shell_.reset();
}

std::unique_ptr<PlaySession> PlaySession::start(const RunOptions& options, int& exit_code, WindowOptions window) {
    first_frame_clock();
    RunOptions run = options;
    if (run.data_dir.empty()) run.data_dir = player_data_folder().string();
    run.house_ads = true;   // ads in the window are ours, watched, skipped and closed by the player
    std::unique_ptr<PlaySession> session(new PlaySession(run));

    window.fullscreen = window.fullscreen || run.fullscreen;
    session->shell_ = std::make_unique<DesktopShell>(window);
    DesktopShell& shell = *session->shell_;
    if (!shell.ok()) {
        std::fprintf(stderr, "rallyfield: %s (try --headless)\n", shell.error().c_str());
        exit_code = 1;
        return nullptr;
    }
    session->game_ = std::make_unique<HeadlessGame>(run, [&](Engine& engine) { configure_desktop(engine, shell, run.offline); });
    if (session->game_->profile_in_use()) {
        const std::string message = "Rallyfield is already running with the profile in " +
                                    session->game_->data_folder().string() + ". Close it first.";
        std::fprintf(stderr, "rallyfield: %s\n", escaped_line(message).c_str());
        // A player who started the game twice sees why the second window closes; a scripted
        // or screenshot run has nobody to click the dialog away.
        if (run.script.empty() && run.screenshot.empty())
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Rallyfield", message.c_str(), shell.window().sdl());
        exit_code = kProfileInUse;
        return nullptr;
    }
    exit_code = 0;
    return session;
}

int PlaySession::target_frame_rate() const { return game_->engine().app().target_frame_rate; }

bool PlaySession::step(double dt) {
    Engine& engine = game_->engine();
    if (!shell_->pump_events(engine)) return false;
    engine.frame(dt);
    if (engine.app().quit_requested) return false;
    shell_->render_if_changed(engine);
    shell_->present();
    presented();
    ++frames_;
    if (frames_ % kSweepEvery == 0)
        if (auto* mixer = dynamic_cast<MixerAudio*>(&engine.audio())) mixer->sweep();
    return options_.frames <= 0 || frames_ < options_.frames;
}

void PlaySession::presented() { first_frame_clock().presented(); }

int PlaySession::finish(int code) {
    // Closing the window ends the game: what the player earned is on disk before we go.
    store().flush();
    return code;
}

}  // namespace rf
