// The browser's game, from the page's first call to every animation frame after it:
//
//   main()           -> run_web: the page mounts the persistent folder, reads it back from the
//                       browser's storage and asks for the profile's lock (web_shell.js)
//   rally_web_start  -> the window on the canvas, the game, its sound; then one frame per
//                       animation frame through WebGame::step, with the engine's own fixed
//                       physics steps inside each frame
//
// The game lives on the heap for the page's life: main() has long returned by the first frame.
#include "app/web/web_main.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "app/desktop/desktop_shell.h"
#include "app/desktop/mixer_audio.h"
#include "app/gl/gl_render_targets.h"
#include "app/host/headless_game.h"
#include "app/host/run_options.h"
#include "app/web/web_page.h"
#include "match/LevelManager.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/store_service.h"

namespace rf {
namespace {

// A frame longer than this (the tab was in the background, a debugger stopped it) counts as
// this long, so the game does not try to catch up on seconds of physics at once.
constexpr double kLongestFrameSeconds = 0.1;

class WebGame {
public:
    explicit WebGame(const RunOptions& options) : options_(options) {}

    /// The page is ready (storage read back, lock asked): opens the window and the game.
    void start() {
        SDL_SetMainReady();
        WindowOptions window;
        window.gl_es = true;   // WebGL 2
        shell_ = std::make_unique<DesktopShell>(window);
        if (!shell_->ok()) {
            log_error("rallyfield: " + shell_->error());
            page::show_failure("This browser cannot draw the game (WebGL 2 is needed): " + shell_->error());
            return;
        }
        game_ = std::make_unique<HeadlessGame>(options_, [this](Engine& engine) { configure(engine); });
        if (game_->profile_in_use()) {
            // The other tab owns the profile: this one writes nothing and shows why.
            game_.reset();
            page::profile_in_use();
            return;
        }
        store().set_after_save([] { page::persist_soon(); });
        if (store().progress_unsaved() || !page::storage_ready()) page::storage_blocked();
        page::attach(game_->engine(), *shell_);
        emscripten_request_animation_frame_loop(&WebGame::animation_frame, this);
    }

    /// The tab was hidden or shown again: a hidden tab pauses the match as the pause button
    /// does, keeps its sound quiet and saves at once (it may never be shown again).
    void set_hidden(bool hidden) {
        if (!game_ || hidden == hidden_) return;
        hidden_ = hidden;
        Engine& engine = game_->engine();
        if (hidden) {
            if (auto* level = engine.find_component<LevelManager>(); level && !level->paused()) level->PauseGame();
            engine.audio().set_paused(true);
            store().flush();
        } else {
            last_ms_ = 0;   // the time away is not a frame
            const auto* level = engine.find_component<LevelManager>();
            if (!level || !level->paused()) engine.audio().set_paused(false);
        }
    }

    void save_now() {
        if (game_) store().flush();
    }

private:
    void configure(Engine& engine) {
        engine.app().platform = Platform::Desktop;   // a desktop's game in every way the game asks about
        engine.app().reachability_probe = probe_network_interfaces;
        engine.app().url_opener = [](const std::string& url) { page::open_url(url); };
        engine.app().date_service = page::origin() + "/";
        shell_->window().make_current();
        page::read_device_facts(engine.app().device);
        engine.set_render_targets(std::make_unique<GlRenderTargets>());
        if (auto audio = MixerAudio::open()) engine.set_audio(std::move(audio));
    }

    static EM_BOOL animation_frame(double now_ms, void* self) {
        return static_cast<WebGame*>(self)->step(now_ms) ? EM_TRUE : EM_FALSE;
    }

    /// One frame; false once the game has quit (its Quit buttons), which ends the frames.
    bool step(double now_ms) {
        if (!game_) return false;
        if (hidden_) return true;
        const double dt = last_ms_ > 0 ? std::clamp((now_ms - last_ms_) / 1000.0, 0.0, kLongestFrameSeconds)
                                       : HeadlessGame::kFrameSeconds;
        last_ms_ = now_ms;
        Engine& engine = game_->engine();
        shell_->pump_events(engine);
        page::before_frame(engine);
        engine.frame(dt);
        shell_->render(engine);
        shell_->present();
        page::after_frame(engine);
        if (++frames_ % 300 == 0) {
            if (auto* mixer = dynamic_cast<MixerAudio*>(&engine.audio())) mixer->sweep();
        }
        if (!engine.app().quit_requested) return true;
        // A page cannot close its tab: the game stops, keeps what it has and says so.
        engine.audio().set_paused(true);
        store().flush();
        page::game_ended();
        return false;
    }

    RunOptions options_;
    std::unique_ptr<DesktopShell> shell_;
    std::unique_ptr<HeadlessGame> game_;
    double last_ms_ = 0;
    bool hidden_ = false;
    long long frames_ = 0;
};

WebGame* the_game = nullptr;

}  // namespace

int run_web(const RunOptions& options) {
    RunOptions run = options;
    run.data_dir = player_data_folder().string();
    run.house_ads = true;   // ads on the page are ours, watched, skipped and closed by the player
    the_game = new WebGame(run);   // lives as long as the page
    page::prepare_storage(run.data_dir);
    return 0;
}

}  // namespace rf

// Called by the page (web_shell.js) once storage and the lock are settled, and on its events.
extern "C" {
EMSCRIPTEN_KEEPALIVE void rally_web_start() {
    if (rf::the_game) rf::the_game->start();
}
EMSCRIPTEN_KEEPALIVE void rally_web_hidden(int hidden) {
    if (rf::the_game) rf::the_game->set_hidden(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void rally_web_save() {
    if (rf::the_game) rf::the_game->save_now();
}
}
