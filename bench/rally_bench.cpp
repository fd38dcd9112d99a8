// A whole game against the computer, the bot at the pointer: how much game time the headless
// game plays per second of real time (the counter sim_per_wall; the game aims for 300 or more).
#include <benchmark/benchmark.h>

#include "app/host/bot_runs.h"
#include "app/host/run_options.h"
#include "platform/base/log.h"

namespace {

void BM_WholeGameWithTheBot(benchmark::State& state) {
    rf::log_set_echo(false);
    rf::RunOptions options;
    options.headless = true;
    options.bot_games = 1;
    options.difficulty = static_cast<int>(state.range(0));
    options.seed = 1;
    double sim = 0, wall = 0;
    for (auto _ : state) {
        const rf::BotGamesResult r = rf::play_bot_games(options);
        sim += r.sim_seconds;
        wall += r.wall_seconds;
        ++options.seed;   // a different game each time
    }
    state.counters["game_seconds"] = benchmark::Counter(sim / double(state.iterations()));
    state.counters["sim_per_wall"] = benchmark::Counter(wall > 0 ? sim / wall : 0);
}

BENCHMARK(BM_WholeGameWithTheBot)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
