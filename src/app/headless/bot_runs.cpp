#include "app/headless/bot_runs.h"

#include <cstdio>

#include "app/headless/headless_game.h"
#include "app/headless/run_options.h"

namespace rf {

// Placeholder until the bot and the match scene exist.
int run_demo(const RunOptions&) {
    std::fprintf(stderr, "rallyfield: the demo needs the match scene\n");
    return 2;
}

int run_bot_games(const RunOptions&) {
    std::fprintf(stderr, "rallyfield: bot games need the match scene\n");
    return 2;
}

void install_autoplayer(HeadlessGame&, const RunOptions&) {}

}  // namespace rf
