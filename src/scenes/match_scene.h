#pragma once
// The match scene (build index 2, "Rallyfield"): the table, the net, the room around it, both
// paddles, the ball, the drag control, the camera, the watching character and the score texts,
// then the match's flow and interface around them.
#include "scenes/match_rig.h"

namespace rf {
class Engine;

struct MatchSceneOptions {
    /// The development aids: the R key that reloads the match and the two test controllers.
    /// Builds for players (NDEBUG) leave them out: a stray R would throw the match away.
#ifdef NDEBUG
    bool development_tools = false;
#else
    bool development_tools = true;
#endif
};

/// Builds the physical match only; rig.game_controller stays null (no level manager).
MatchRig build_match_rig(Engine& engine, const MatchSceneOptions& options = {});
/// Builds the whole match scene: the rig, then its flow and interface around it.
MatchRig build_match_scene(Engine& engine, const MatchSceneOptions& options = {});
}  // namespace rf
