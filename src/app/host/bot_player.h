#pragma once
// The bot that plays the player's paddle through the pointer, as a finger would: it watches
// the ball, predicts where it crosses the paddle's reach, moves there and swings sideways to
// aim the return. Its skill sets how late it reacts and how far off it places and aims.
#include <memory>

#include "platform/base/math.h"

namespace rf {

class Engine;

struct BotSkill {
    double reaction_seconds = 0.1;   // from the computer's stroke until the bot moves for it
    float placement_error = 0.03f;   // spread of where it meets the ball, units
    float aim_error = 0.3f;          // spread of where it aims its return, units across the table
    float finger_speed = 10;         // fastest paddle travel it can drag, units per second
    bool reads_shots = true;         // picks where to meet the ball by the shot it will make,
                                     // aims away from the computer, lets balls going out fly past
    float strain_per_hit = 4;        // the placement spread grows by this many times itself with
                                     // each of its hits in a rally: long rallies end
    /// From 0 (weak) to 1 (strong).
    static BotSkill at(float level);
};

class BotPlayer {
public:
    explicit BotPlayer(BotSkill skill);
    ~BotPlayer();
    BotPlayer(const BotPlayer&) = delete;
    BotPlayer& operator=(const BotPlayer&) = delete;
    /// Moves the pointer for the coming frame; call before every frame.
    void act(Engine& engine);

private:
    struct Plan {
        bool valid = false;
        bool dodge = false;
        double impact_time = 0;   // game time at which the ball reaches the paddle
        float x = 0, z = 0;       // the paddle's place at the impact
        float swing = 0;          // the sideways swing at the impact, as the paddle measures it
    };
    Plan plan_incoming(Engine& engine, double now);
    Vec3 wanted_paddle(Engine& engine, double now, double dt);
    bool to_screen(Engine& engine, Vec3 paddle, float& sx, float& sy);
    float spread(float sigma);

    BotSkill skill_;
    bool incoming_ = false;
    bool bounced_ = false;          // the incoming ball has bounced on the player's half
    float last_vy_ = 0;
    int own_hits_ = 0;              // the bot's hits in the rally being played
    bool last_move_ = false;
    double plan_from_ = 0;          // game time from which the bot reacts to the incoming ball
    float error_x_ = 0, error_z_ = 0, aim_x_ = 0;
    // The plan for the incoming ball: made once the bot reacts, made again after the ball's
    // bounce (where its picture of the flight is least exact), and tried each frame while it
    // has none (a slow ball may not reach the paddle within the look-ahead yet).
    Plan plan_;
    bool plan_bounced_ = false;
    double serve_seen_ = -1;        // when the ball was first seen waiting for the player's serve
    float sx_ = 640, sy_ = 500;     // the finger, window pixels
    struct SceneRefs;
    SceneRefs& scene(Engine& engine);
    std::unique_ptr<SceneRefs> scene_;
};

}  // namespace rf
