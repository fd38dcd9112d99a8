/*
 * Tells the software GL driver how many threads to draw with, through an environment variable that
 * yields to one already set.
 */
#include "app/desktop/render_threads.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace rf {

int render_threads_for(int cores) { return std::clamp(cores + 1, 2, 16); }

void choose_render_threads() {
    if (std::getenv("LP_NUM_THREADS")) return;   // the player's choice stands
    int cores = int(std::thread::hardware_concurrency());
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // The affinity mask may hold fewer cores than the machine has; hardware_concurrency() stands
    // if the call fails.
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
    setenv("LP_NUM_THREADS", std::to_string(render_threads_for(std::max(1, cores))).c_str(), 0);
}

}  // namespace rf
