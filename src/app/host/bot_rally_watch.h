#pragma once
// Watches a match physics step by physics step and turns what happens into rally events:
// strokes (serves and returns, by side), where each stroke first lands, net faults, points
// with the way they were won, and resets. The statistics and the demo are built on it.
#include <functional>
#include <memory>
#include <string>

namespace rf {

class Engine;
class GameObject;

enum class Side { Player, Computer };
enum class StrokeKind { Serve, Return };

/// What the ball met first after a stroke.
enum class Landing { None, PlayerHalf, ComputerHalf, Net, Floor };

/// One point as it was decided.
struct PointEvent {
    Side winner = Side::Player;
    int player_points = 0;
    int computer_points = 0;
    std::string how;          // "the computer's return went long", "the player hit the net", ...
    int rally_hits = 0;       // paddle strokes in the rally, the serve included
    double rally_seconds = 0; // game time from the rally's serve
    bool net_fault = false;
};

/// Counters of one match or of many, as the statistics report them.
struct RallyCounts {
    int points = 0;
    int player_points = 0;
    int serves = 0;
    int serves_in = 0;
    int ai_returns = 0;
    int ai_returns_in = 0;
    int player_returns = 0;
    int player_returns_in = 0;
    int net_faults = 0;
    // The player's returns that landed on the computer's half, by where they landed across the
    // table (the middle half of its width, or the wings outside it), and how many of them the
    // computer did not play back.
    int ai_balls_middle = 0;
    int ai_missed_middle = 0;
    int ai_balls_wing = 0;
    int ai_missed_wing = 0;
    // The computer's serves that landed on the player's half, and the player's returns of them
    // that landed on the computer's half.
    int ai_serves_in = 0;
    int serve_returns_in = 0;
    // How the player's returns that did not land on the computer's half went.
    int player_returns_net = 0;
    int player_returns_long = 0;
    int player_returns_wide = 0;
    // How the player's points were won: the computer's own stroke went out (long, wide, into
    // the net or onto its own half), or the computer did not play back the player's ball.
    int player_won_ai_out = 0;
    int player_won_ai_missed = 0;
    long long rally_hits = 0;     // summed over points
    int max_rally_hits = 0;
    double longest_rally_seconds = 0;

    void add(const RallyCounts& other);
};

class RallyWatch {
public:
    /// Hooks itself into the engine's step and frame-end callbacks; a new scene needs attach().
    explicit RallyWatch(Engine& engine);
    ~RallyWatch();
    RallyWatch(const RallyWatch&) = delete;
    RallyWatch& operator=(const RallyWatch&) = delete;

    /// Finds the match objects of the loaded scene and starts counting afresh.
    /// False when the scene has no match.
    bool attach();

    const RallyCounts& counts() const { return counts_; }
    /// Called for every point as it is decided.
    std::function<void(const PointEvent&)> on_point;

    /// Seconds since the last point or reset, so a stuck rally can be noticed.
    double seconds_since_rally_end() const;

    struct State;

private:
    void after_step();
    void after_frame();
    void observe(bool step_contacts);

    Engine& engine_;
    std::function<void()> previous_frame_end_;   // kept and called on: the watch only adds to it
    std::unique_ptr<State> state_;
    RallyCounts counts_;
};

}  // namespace rf
