// A warm launch straight into the match: the game executable started with a data folder that
// a run before it already used (its caches filled), timed to its first frame on screen, as the
// game itself reports it. The median over the runs is the figure (`first_frame_ms`).
// Run pinned, e.g. `taskset -c 0,1 env LP_NUM_THREADS=2 rally_bench --benchmark_filter=Launch`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

/// The game's report of one launch, in ms (negative when it gave none).
double launch_once(const std::filesystem::path& data) {
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" RALLY_GAME_EXECUTABLE "' --data '" +
                                data.string() + "' --scene 2 --frames 1 --offline 2>&1";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return -1;
    double ms = -1;
    char line[512];
    while (std::fgets(line, sizeof line, out))
        if (std::sscanf(line, "rallyfield: the first frame was on screen %lf ms", &ms) == 1) {
        }
    pclose(out);
    return ms;
}

void BM_LaunchToFirstMatchFrame(benchmark::State& state) {
    std::random_device rd;
    const auto data = std::filesystem::temp_directory_path() / ("rallyfield-launch-bench-" + std::to_string(rd()));
    if (launch_once(data) < 0) {   // the first launch fills the caches
        state.SkipWithError("the game reported no first frame");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const double t = launch_once(data);
        if (t < 0) {
            state.SkipWithError("the game reported no first frame");
            break;
        }
        state.SetIterationTime(t / 1e3);
        ms.push_back(t);
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["first_frame_ms"] = ms[ms.size() / 2];
}
BENCHMARK(BM_LaunchToFirstMatchFrame)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
