// What each screen costs to show at 1280 x 720, on the desktop shell as the player sees it:
//
// - BM_Overdraw/<screen>: the fragments shaded per frame drawn, per pixel of the screen
//   (`shaded_per_pixel`; 1.0 is every pixel shaded once). Counted by the GL itself, with a
//   pipeline-statistics query where the driver has one (fragment shader runs) and an occlusion
//   query otherwise (fragments that reached the picture); `fragments_counted_by` says which
//   (1 shader runs, 2 samples passed). On a phone, whose GPU is limited by the pixels it fills,
//   this is the figure that counts.
// - BM_ScreenFrame/<screen>: a frame of the screen left alone (the game runs, nothing the
//   player sees changes), as the play loop runs it, timed like BM_RenderMatchFrame (`cpu_ms` on
//   every thread, wall-clock median; `drawn`: the part of the frames drawn, not shown again).
//   A still screen should cost a small part of a match frame.
//
// Screens: the main menu of a named profile, the same menu under the panel it opens when the
// player has no coins, its item store, the level selection, the match in play (the bot at the
// paddle) at level 1, under the tutorial's note, and at level 2, without it, and the match
// under its pause panel.
// RALLY_BENCH_PICTURES=DIR writes a picture of each screen as measured to DIR/<screen>.png.
// Run pinned, e.g. `taskset -c 0,1 env LP_NUM_THREADS=2 rally_bench --benchmark_filter='Overdraw|ScreenFrame'`.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

// The counting queries are desktop GL's (the game's back end keeps to what OpenGL ES 3.0 has).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/desktop_shell.h"
#include "app/host/bot_runs.h"
#include "app/host/headless_game.h"
#include "app/host/run_options.h"
#include "platform/base/log.h"
#include "platform/engine/store_service.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui.h"
#include "platform/store/key_value_store.h"
#include "match/GameManager.h"
#include "profile/Preferences.h"
#include "profile/store_keys.h"

namespace {

using Clock = std::chrono::steady_clock;

enum class Screen { Menu, CoinPanel, Shop, Levels, Match, MatchLevel2, Paused };

const char* name_of(Screen s) {
    switch (s) {
        case Screen::Menu: return "menu";
        case Screen::CoinPanel: return "coin_panel";
        case Screen::Shop: return "shop";
        case Screen::Levels: return "levels";
        case Screen::Match: return "match";
        case Screen::MatchLevel2: return "match_level_2";
        case Screen::Paused: return "paused";
    }
    return "?";
}

/// One of the game's screens in the desktop shell's hidden window, reached as a player would.
struct ShownScreen {
    rf::DesktopShell shell;
    std::unique_ptr<rf::HeadlessGame> game;

    ShownScreen(Screen screen, const char* name) : shell(hidden_window()) {
        rf::log_set_echo(false);
        rf::RunOptions options;
        options.offline = true;   // no daily reward panel coming and going
        options.first_scene = screen == Screen::Menu || screen == Screen::CoinPanel || screen == Screen::Shop ? 0
                              : screen == Screen::Levels                     ? 1
                                                                             : 2;
        const int coins = screen == Screen::CoinPanel ? 0 : 240;   // none: the menu opens its coin panel
        // Level 1 shows the tutorial's note over the match; level 2 does not.
        const int level = screen == Screen::MatchLevel2 ? 2 : 1;
        game = std::make_unique<rf::HeadlessGame>(options, [coins, level](rf::Engine& e) {
            e.app().platform = rf::Platform::Desktop;
            // A returning player's profile: named, with coins and a few levels open.
            namespace keys = ::store_keys;
            rf::store().set_string(keys::PlayerName, "Robin");
            rf::store().set_int(keys::firstcoin, 1);
            rf::store().set_int(keys::Winning, 4);
            // The profile's fields outlive a game in the process: set them, not only the store.
            Preferences::Instance().Coins(coins);
            Preferences::Instance().Level(5);
            GameManager::Instance().CurrentLevel = level;
        });
        rf::install_autoplayer(*game, options);
        game->advance(2);
        if (screen == Screen::Shop) click("StoreBtn");
        if (screen == Screen::Match || screen == Screen::MatchLevel2 || screen == Screen::Paused) {
            click("Instructions/GotIt");
            click("GameTutorial/Step1/OK");
            game->set_autoplay(true);
        }
        for (int i = 0; i < 120; ++i) frame();
        if (screen == Screen::Paused) {
            game->set_autoplay(false);
            click("PauseButton");
            for (int i = 0; i < 30; ++i) frame();
        }
        if (const char* folder = std::getenv("RALLY_BENCH_PICTURES")) {
            game->advance(1);
            shell.render(game->engine());
            rf::write_png(shell.read_back(), std::filesystem::path(folder) / (std::string(name) + ".png"));
            shell.present();
        }
    }
    static rf::WindowOptions hidden_window() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        rf::WindowOptions w;
        w.visible = false;
        return w;
    }
    void click(const char* path) {
        if (auto* o = game->engine().find(path))
            if (auto* b = o->get<rf::Button>()) b->click();
        game->advance(1);
    }
    /// One frame as the play loop runs it: the game's step, the drawing (when something
    /// changed), the swap. True when it was drawn.
    bool frame() {
        game->advance(1);
        const bool drawn = shell.render_if_changed(game->engine());
        glFinish();
        shell.present();
        return drawn;
    }
};

bool has_extension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
        if (const auto* e = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i))); e && !std::strcmp(e, name))
            return true;
    return false;
}

double process_cpu_ms() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return (double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e6 + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec)) / 1e3;
}

void BM_Overdraw(benchmark::State& state, Screen screen) {
    ShownScreen shown(screen, name_of(screen));
    if (!shown.shell.ok()) {
        state.SkipWithError("no GL window");
        return;
    }
    // Fragment shader runs where the driver counts them; else what passed into the picture.
    const bool statistics = has_extension("GL_ARB_pipeline_statistics_query");
    const GLenum target = statistics ? GL_FRAGMENT_SHADER_INVOCATIONS_ARB : GL_SAMPLES_PASSED;
    GLuint query = 0;
    glGenQueries(1, &query);
    int w = 0, h = 0;
    shown.shell.window().drawable_size(w, h);
    double fragments = 0;
    long frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        shown.game->advance(1);
        glBeginQuery(target, query);
        shown.shell.render(shown.game->engine());
        glEndQuery(target);
        shown.shell.present();
        GLuint64 count = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &count);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        fragments += double(count);
        ++frames;
    }
    glDeleteQueries(1, &query);
    if (frames > 0 && w > 0 && h > 0) state.counters["shaded_per_pixel"] = fragments / double(frames) / (double(w) * h);
    state.counters["fragments_counted_by"] = statistics ? 1 : 2;
}

void BM_ScreenFrame(benchmark::State& state, Screen screen) {
    ShownScreen shown(screen, name_of(screen));
    if (!shown.shell.ok()) {
        state.SkipWithError("no GL window");
        return;
    }
    std::vector<double> ms;
    int drawn = 0;
    const double cpu_before = process_cpu_ms();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        drawn += shown.frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
    }
    if (ms.empty()) return;
    state.counters["cpu_ms"] = (process_cpu_ms() - cpu_before) / double(ms.size());
    state.counters["drawn"] = double(drawn) / double(ms.size());
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

const int registered = [] {
    for (Screen s : {Screen::Menu, Screen::CoinPanel, Screen::Shop, Screen::Levels, Screen::Match, Screen::MatchLevel2,
                     Screen::Paused}) {
        benchmark::RegisterBenchmark((std::string("BM_Overdraw/") + name_of(s)).c_str(), BM_Overdraw, s)
            ->UseManualTime()
            ->Iterations(60)
            ->Unit(benchmark::kMillisecond);
        if (s != Screen::Match && s != Screen::MatchLevel2)   // the match in play is BM_RenderMatchFrame
            benchmark::RegisterBenchmark((std::string("BM_ScreenFrame/") + name_of(s)).c_str(), BM_ScreenFrame, s)
                ->UseManualTime()
                ->Iterations(300)
                ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

}  // namespace
