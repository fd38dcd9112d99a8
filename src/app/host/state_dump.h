#pragma once
// The driver's `dump`: one JSON line describing the game's state.
#include <string>

namespace rf {
class Engine;
/// Frame, clocks, scene, every object, the store, the session record and the log lines
/// written since the last dump (which it takes).
std::string dump_state(Engine& engine);
}  // namespace rf
