#pragma once
// The same run as the executable's, in this process: the game is deterministic for a seed and
// a script, so the replay tells a test where things stand in the picture the executable drew.
#include <memory>
#include <sstream>
#include <string>

#include "app/host/headless_game.h"
#include "app/host/run_options.h"
#include "app/host/script_driver.h"
#include "desktop_test_support.h"

namespace rf::test {

struct Replay {
    TempFolder data;
    std::unique_ptr<HeadlessGame> game;
    /// False when a click had nothing to press: then the replay is not the executable's run.
    bool faithful = true;
    Engine& engine() { return game->engine(); }
};

/// Scene `scene`, then `script` (driver commands), with seed 1. The panels a fresh process
/// opens with show only at its first match, so a click on a button that is not showing here
/// (an earlier replay in this process saw them) is passed over.
inline std::unique_ptr<Replay> replay(int scene, const std::string& script) {
    auto r = std::make_unique<Replay>();
    RunOptions options;
    options.first_scene = scene;
    options.data_dir = r->data.path().string();
    options.date_service = "http://127.0.0.1:9/";   // nothing answers: no daily reward in a replay
    r->game = std::make_unique<HeadlessGame>(options);
    std::istringstream in(script);
    std::vector<ScriptCommand> commands;
    ScriptResult result;
    if (!parse_script(in, commands, result)) return nullptr;
    std::ostringstream out;
    for (const ScriptCommand& command : commands) {
        if (command.verb == "click" && !command.args.empty()) {
            GameObject* target = r->engine().find(command.args[0]);
            if (!target || !target->active_in_hierarchy()) {
                r->faithful = false;
                continue;
            }
        }
        if (!run_script(*r->game, {command}, out).ok) return nullptr;
    }
    return r;
}

}  // namespace rf::test
