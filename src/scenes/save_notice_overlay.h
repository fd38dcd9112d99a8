#pragma once
// Puts the save notice into every scene the game registers.
#include <functional>

namespace rf {
class Engine;

/// `build`, followed by adding the scene's "SaveNotice" object.
std::function<void(Engine&)> with_save_notice(std::function<void(Engine&)> build);

}  // namespace rf
