// Frame time of the desktop game with a match in play at 1280 x 720: the bot plays the
// player's paddle, every frame is drawn (3D scene and UI) and waited for with glFinish, so on
// a software renderer (Mesa's llvmpipe) the drawing itself is timed. The median over the run
// is the figure that counts: at most 16.7 ms holds 60 frames per second.
//
// Run with the cores it may use, e.g. `taskset -c 0,1 LP_NUM_THREADS=2 rally_bench
// --benchmark_filter=Render` for two.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/desktop/desktop_shell.h"
#include "app/gl/gl_api.h"
#include "app/host/bot_runs.h"
#include "app/host/headless_game.h"
#include "app/host/run_options.h"
#include "platform/base/log.h"
#include "platform/engine/ui.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The match after its opening panels, the bot at the paddle, a few seconds into play.
struct MatchInPlay {
    rf::DesktopShell shell;
    std::unique_ptr<rf::HeadlessGame> game;

    MatchInPlay() : shell(hidden_window()) {
        rf::log_set_echo(false);
        rf::RunOptions options;
        options.first_scene = 2;
        game = std::make_unique<rf::HeadlessGame>(options, [](rf::Engine& e) { e.app().platform = rf::Platform::Desktop; });
        rf::install_autoplayer(*game, options);
        game->set_autoplay(true);
        game->advance(2);
        for (const char* path : {"Instructions/GotIt", "GameTutorial/Step1/OK"})
            if (auto* o = game->engine().find(path))
                if (auto* b = o->get<rf::Button>()) b->click();
        for (int i = 0; i < 120; ++i) frame(true);
    }
    static rf::WindowOptions hidden_window() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        rf::WindowOptions w;
        w.visible = false;
        return w;
    }
    /// One frame; `advance`: the game runs it too (else the same state is drawn again).
    void frame(bool advance) {
        if (advance) game->advance(1);
        shell.render(game->engine());
        glFinish();
        shell.present();
    }
};

void report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    state.counters["cores"] = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? double(CPU_COUNT(&cpus))
                                                                            : double(std::thread::hardware_concurrency());
    if (const char* lp = std::getenv("LP_NUM_THREADS")) state.counters["llvmpipe_threads"] = std::atof(lp);
}

/// CPU time of the whole process so far (every thread: ours and the GL driver's), in ms.
double process_cpu_ms() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return (double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e6 + double(use.ru_utime.tv_usec + use.ru_stime.tv_usec)) / 1e3;
}

void run(benchmark::State& state, bool advance) {
    MatchInPlay match;
    if (!match.shell.ok()) {
        state.SkipWithError("no GL window");
        return;
    }
    std::vector<double> ms;
    const double cpu_before = process_cpu_ms();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        match.frame(advance);
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1e3);
    }
    // The work a frame costs on all threads together: steadier than the wall time on a shared
    // machine, where a drawing thread that waits for its core makes a frame late.
    if (!ms.empty()) state.counters["cpu_ms"] = (process_cpu_ms() - cpu_before) / double(ms.size());
    report(state, ms);
}

/// The whole frame: the game's step and the drawing.
void BM_RenderMatchFrame(benchmark::State& state) { run(state, true); }
/// The drawing alone, of a state in play.
void BM_RenderMatchDrawOnly(benchmark::State& state) { run(state, false); }

BENCHMARK(BM_RenderMatchFrame)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderMatchDrawOnly)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
