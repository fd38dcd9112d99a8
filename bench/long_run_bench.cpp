// Sixty games in a row in one headless game, the bot at the pointer: the speed of the run and
// whether it holds. A run that slows as it goes (bodies or objects piling up from game to game)
// shows as last20_vs_first20 below 1; peak_rss_mb is the process's peak resident memory, so run
// this case on its own (--benchmark_filter=SixtyGames) for a figure of the run alone.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstddef>

#include "app/host/bot_runs.h"
#include "app/host/run_options.h"
#include "platform/base/log.h"

namespace {

constexpr int kGames = 60;
constexpr int kWindow = 20;

/// Game seconds per wall second over games [first, first + count).
double rate(const rf::BotGamesResult& r, std::size_t first, std::size_t count) {
    double sim = 0, wall = 0;
    for (std::size_t g = first; g < first + count && g < r.game_wall_seconds.size(); ++g) {
        sim += r.game_sim_seconds[g];
        wall += r.game_wall_seconds[g];
    }
    return wall > 0 ? sim / wall : 0;
}

void BM_SixtyGamesInOneRun(benchmark::State& state) {
    rf::log_set_echo(false);
    rf::RunOptions options;
    options.headless = true;
    options.bot_games = kGames;
    options.difficulty = 1;
    options.seed = 1;
    rf::BotGamesResult r;
    for (auto _ : state) r = rf::play_bot_games(options);
    const double first = rate(r, 0, kWindow);
    const double last = rate(r, kGames - kWindow, kWindow);
    state.counters["sim_per_wall"] = r.wall_seconds > 0 ? r.sim_seconds / r.wall_seconds : 0;
    state.counters["first20_per_wall"] = first;
    state.counters["last20_per_wall"] = last;
    state.counters["last20_vs_first20"] = first > 0 ? last / first : 0;
    state.counters["game_seconds"] = r.sim_seconds;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

BENCHMARK(BM_SixtyGamesInOneRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
