#pragma once
// A delayed or repeating call by name, as the engine keeps it until it is due. Only the engine's
// own files see it.
#include <cstdint>
#include <string>

#include "platform/engine/engine.h"

namespace rf {

struct Engine::Timer {
    Component* owner = nullptr;
    std::string name;
    double due = 0;
    double period = -1;   // < 0: a one-off delayed call
    std::uint64_t seq = 0;
    bool cancelled = false;
};

}  // namespace rf
