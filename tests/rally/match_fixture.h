#pragma once
// The whole match scene in an engine, with helpers to put the ball where a case needs it and
// to play frames. Process-wide state (turn flag, session record, random generator) is set
// afresh for every case.
#include <gtest/gtest.h>

#include <functional>

#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "platform/engine/audio.h"
#include "platform/engine/body.h"
#include "platform/engine/engine.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/engine/ui.h"
#include "rally/AI_Player.h"
#include "rally/Camera_Follow.h"
#include "rally/GameController.h"
#include "rally/Human_Player.h"
#include "rally/PingPong_Ball.h"
#include "rally/Table_Net.h"
#include "rally/TouchDragPaddle.h"
#include "scenes/match_scene.h"
#include "scenes/match_scene_tuning.h"

namespace rf::test {

namespace T = match_tuning;

class MatchTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    Engine engine;
    MatchRig rig;
    MatchSceneOptions options;
    int difficulty = 1;
    /// Both paddles face straight down the table, without the scene's pitch and turn, so a case
    /// can check a rule's impulses as plain numbers. Cases about how the scene plays clear it.
    bool flat_paddles = true;
    /// Runs after the scene is built and before its first frame (scene values a case changes).
    std::function<void()> before_start;

    void SetUp() override {
        log_set_echo(false);
        log_take();
        random().reseed(7);
        AI_Player::move = false;
        LevelManager::InstructionCounter = 1;   // no one-time instructions holding the match
        GameManager::Instance().CurrentLevel = 2;
        GameManager::Instance().GameStatus.clear();
    }

    /// Builds the match scene and runs its first frame (every component starts).
    void start_match() {
        GameManager::Instance().Dificullity = difficulty;
        engine.register_scene({2, "Rallyfield", {}, [this](Engine& e) { rig = build_match_scene(e, options); }});
        engine.load_scene_now(2);
        if (flat_paddles) {
            // The rules' own numbers are checked on paddles that face straight down the table.
            if (GameObject* mount = engine.find("UserBatMount")) mount->set_rotation(Quat::identity());
            rig.user_paddle->set_rotation(Quat::identity());
            rig.ai_paddle->set_rotation(Quat::euler_deg(0, 180, 0));
        }
        if (before_start) before_start();
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    /// Plays frames until `done` holds or `seconds` of game time have passed; true when done.
    bool play_until(const std::function<bool()>& done, double seconds) {
        const double until = engine.time() + seconds;
        while (engine.time() < until) {
            if (done()) return true;
            engine.frame(kFrame);
        }
        return done();
    }

    PingPong_Ball& ball() const { return *rig.ball_script; }
    Human_Player& user() const { return *rig.user_script; }
    AI_Player& ai() const { return *rig.ai_script; }
    GameController& scoring() const { return *rig.scoring; }
    Rigidbody& ball_body() const { return *rig.ball->rigidbody(); }

    /// Puts the ball at `at` moving at `velocity`, live (gravity on), and moves both paddles out
    /// of the way unless `keep_paddles`.
    void launch(Vec3 at, Vec3 velocity, bool keep_paddles = false) {
        if (!keep_paddles) park_paddles();
        rig.ball->teleport(at, Quat::identity());
        ball_body().set_use_gravity(true);
        ball_body().set_velocity(velocity);
        ball().reset = true;
    }
    void park_paddles() {
        rig.user_paddle->teleport({-4.5f, 3.2f, -6}, Quat::identity());
        rig.ai_paddle->teleport({4.5f, 3.2f, 6}, Quat::euler_deg(0, 180, 0));
        ai().firstPostion = {4.5f, 3.2f, 6};   // its Reset brings it back out of the way
    }
    /// Both paddles in rally mode, as after a serve's first contact with the computer's half.
    void rally_mode() {
        user().firstServe = false;
        rig.user_paddle->rigidbody()->set_kinematic(true);
        ai().firstServe = false;
        rig.ai_paddle->collider()->set_trigger(false);
        rig.ai_paddle->rigidbody()->set_kinematic(true);
    }
    int total_points() const { return user().points + ai().points; }
    /// Plays until the player's paddle hands the turn over (a serve or a hit) and gives the ball's
    /// velocity as the step of that touch left it, before anything later acts on it.
    bool play_until_player_strikes(double seconds, Vec3& velocity) {
        bool struck = false;
        engine.on_physics_step = [&] {
            if (!struck && AI_Player::move) {
                struck = true;
                velocity = ball_body().velocity();
            }
        };
        play_until([&] { return struck; }, seconds);
        engine.on_physics_step = nullptr;
        return struck;
    }
    /// Takes the waiting ball out of play (high in a corner, still) so paddles can move freely.
    void park_ball() {
        ball_body().set_use_gravity(false);
        ball_body().set_velocity({});
        rig.ball->teleport({-4, 3, 5}, Quat::identity());
    }
};

}  // namespace rf::test
