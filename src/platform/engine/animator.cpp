/*
 * Reads the engine's delta time for the weight easing in update().
 */
#include "platform/engine/animator.h"

#include "platform/engine/engine.h"

namespace rf {

float Animator::engine_dt() const { return engine().delta_time(); }

}  // namespace rf
