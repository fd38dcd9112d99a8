#pragma once
// The match scene's flow and interface: the level controller on the object tagged
// "GameController", the coin label, flags, timer, the pause, result, loading and instruction
// panels with their buttons, the chat pictures, the one-time instructions and the tutorial.
namespace rf {
class Engine;
struct MatchRig;

/// Builds the match's flow around the physical match in `rig` for the session's current level,
/// and sets rig.game_controller. Call while the match scene is being built, after the rig.
void build_match_flow(Engine& engine, MatchRig& rig);
}  // namespace rf
