#pragma once
// The same run as the executable's, in this process: the game is deterministic for a seed and
// a script, so the replay tells a test where things stand in the picture the executable drew.
#include <memory>
#include <sstream>
#include <string>

#include "app/headless/headless_game.h"
#include "app/headless/run_options.h"
#include "app/headless/script_driver.h"
#include "desktop_test_support.h"

namespace rf::test {

struct Replay {
    TempFolder data;
    std::unique_ptr<HeadlessGame> game;
    Engine& engine() { return game->engine(); }
};

/// Scene `scene`, then `script` (driver commands), with seed 1.
inline std::unique_ptr<Replay> replay(int scene, const std::string& script) {
    auto r = std::make_unique<Replay>();
    RunOptions options;
    options.first_scene = scene;
    options.data_dir = r->data.path().string();
    r->game = std::make_unique<HeadlessGame>(options);
    std::istringstream in(script);
    std::vector<ScriptCommand> commands;
    ScriptResult result;
    if (!parse_script(in, commands, result)) return nullptr;
    std::ostringstream out;
    if (!run_script(*r->game, commands, out).ok) return nullptr;
    return r;
}

}  // namespace rf::test
