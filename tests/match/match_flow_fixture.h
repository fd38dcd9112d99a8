#pragma once
// A match scene with its flow and interface but no table: the tests play the rally's part by
// setting the controller's objectives and outcome and calling its level check, as the rally's
// scoring does.
#include <gtest/gtest.h>

#include <string>

#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "platform/engine/audio.h"
#include "platform/engine/engine.h"
#include "platform/base/log.h"
#include "platform/engine/renderable.h"
#include "platform/engine/ui.h"
#include "scenes/match_flow.h"
#include "scenes/match_rig.h"

namespace rf::test {

class MatchFlowTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    Engine engine;

    void SetUp() override {
        log_set_echo(false);
        for (int i : {0, 1})
            engine.register_scene({i, i == 0 ? "MainMenu" : "LevelSelect", {}, [](Engine& e) { e.create("Placeholder"); }});
        engine.register_scene({2, "Rallyfield", {}, [this](Engine& e) {
                                   rig = MatchRig{};
                                   rig.table_material = std::make_shared<Material>();
                                   rig.user_racket_material = std::make_shared<Material>();
                                   rig.ai_racket_material = std::make_shared<Material>();
                                   build_match_flow(e, rig);
                               }});
        // Most cases are not the first match of the run; the one-time instructions have their own.
        LevelManager::InstructionCounter = 1;
    }

    /// Builds the match for `level`; `adjust` may change the controller's scene values before
    /// its first frame, which then runs.
    template <class Adjust>
    LevelManager& start_level(int level, Adjust adjust) {
        GameManager::Instance().CurrentLevel = level;
        engine.load_scene_now(2);
        adjust(manager());
        frames(1);
        return manager();
    }
    LevelManager& start_level(int level) {
        return start_level(level, [](LevelManager&) {});
    }

    LevelManager& manager() const { return *engine.find_any("GameController")->get<LevelManager>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    /// Advances whole frames until `s` more seconds of game time have passed, or until the game
    /// is held (time scale 0), when no more would.
    void game_seconds(double s) {
        const double until = engine.time() + s - 1e-9;
        while (engine.time() < until) {
            engine.frame(kFrame);
            if (engine.time_scale() == 0) break;
        }
    }
    /// Advances whole frames until `s` more seconds of real (unscaled) time have passed.
    void real_seconds(double s) {
        const double until = engine.unscaled_time() + s - 1e-9;
        while (engine.unscaled_time() < until) engine.frame(kFrame);
    }
    bool showing(const char* path) const {
        auto* o = engine.find_any(path);
        return o && o->active_in_hierarchy();
    }
    GameObject& object(const char* path) const {
        auto* o = engine.find_any(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Button& button(const char* path) const { return *object(path).get<Button>(); }
    RecordingAudio& audio() { return static_cast<RecordingAudio&>(engine.audio()); }
    int plays_of(const std::string& clip) {
        int n = 0;
        for (auto& p : audio().plays())
            if (p.clip == clip) ++n;
        return n;
    }
    /// What the rally's scoring does when the player wins the game.
    void win_game() {
        manager().Objectives -= 1;
        manager().OnLevelCheck();
    }
    /// What it does when the computer wins the game.
    void lose_game() {
        GameManager::Instance().GameStatus = "Loose";
        manager().OnLevelCheck();
    }

    MatchRig rig;
};

}  // namespace rf::test
