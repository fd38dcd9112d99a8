#pragma once
// The driver's `dump`: one JSON line describing the game's state.
#include <functional>
#include <string>

namespace rf {
class Engine;
class GameObject;
class JsonWriter;

/// What a shell adds to each object's entry (the browser's: where it is on the screen).
using DumpObjectExtra = std::function<void(JsonWriter&, const GameObject&)>;

/// Frame, clocks, scene, every object, the store, the session record and the log lines
/// written since the last dump (which it takes).
std::string dump_state(Engine& engine, const DumpObjectExtra& extra = {});
}  // namespace rf
