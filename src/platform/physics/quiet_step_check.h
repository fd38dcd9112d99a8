#pragma once
// Steps with nothing for Bullet's solver to solve take a short way (step_world.h), and so do
// kinematic bodies that keep their rotation and balls far from still colliders. This lets a test run Bullet's own islands, solver
// and kinematic velocities there too and compare, bit by bit, what they leave each body with
// against the short way. The counts cover every world of the process.
namespace rf::physics {

struct QuietStepStats {
    long long quiet_steps = 0;       ///< Steps that had nothing to solve.
    long long solved_steps = 0;      ///< Steps that went through Bullet's solver.
    long long bodies_checked = 0;    ///< Bodies compared in quiet steps while checking.
    long long mismatches = 0;        ///< Of those, the ones whose velocity or pose differed.
    long long held_turns = 0;        ///< Kinematic bodies given the spin known for their rotation.
    long long held_turn_mismatches = 0;   ///< While checking: those Bullet gave another velocity.
    long long far_passes = 0;        ///< Ball paths passed over far from a still collider.
    long long far_pass_hits = 0;     ///< While checking: those the exact test would have met.
    long long predictions_reused = 0;     ///< Bodies moved to the pose predicted for them.
    long long prediction_mismatches = 0;  ///< While checking: those Bullet would move elsewhere.
};

/// Off by default: checking costs the time the short way saves.
void set_quiet_step_check(bool on);
bool quiet_step_check();
QuietStepStats quiet_step_stats();
/// The world's sweeps count what they pass over here (world_sweeps.cpp).
void count_far_pass(bool exact_test_hit);

}  // namespace rf::physics
