#pragma once
// The menu scene as the game builds it, on an engine of its own with an in-memory store: a test
// prepares the store, opens the menu and then drives it through its controls and the back key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/MatchingHandler.h"
#include "match/GameManager.h"
#include "menu/MainMenu.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/store_service.h"
#include "platform/engine/ui.h"
#include "profile/Preferences.h"
#include "scenes/menu_scene.h"

namespace rf::test {

class MenuScene : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    Engine engine;

    void SetUp() override {
        log_set_echo(false);
        set_store(KeyValueStore::in_memory());
        engine.app().date_service = "http://127.0.0.1:9/";   // nothing answers: no daily reward here
        engine.register_scene({0, "MainMenu", {}, build_menu_scene});
        engine.register_scene({1, "LevelSelect", {}, [](Engine& e) { e.create("LevelSelect"); }});
    }

    /// Opens the menu on the store as prepared, and runs its first frame (the start-up).
    MainMenu& open() {
        engine.load_scene_now(0);
        frames(1);
        return menu();
    }
    /// A returning player: a name, some coins, the starting grant long done.
    MainMenu& open_as(const std::string& name, int coins) {
        store().set_string("PlayerName", name);
        store().set_int("firstcoin", 1);
        store().set_int("coins", coins);
        return open();
    }
    MainMenu& menu() { return *engine.find_any("MenuController")->get<MainMenu>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    /// Game seconds at the menu's time scale of 1.5.
    void game_seconds(double s) { frames(int(s / 1.5 / kFrame) + 1); }

    GameObject& at(const std::string& path) {
        GameObject* o = engine.find_any(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool shown(const std::string& path) { return at(path).active_in_hierarchy(); }
    std::string text(const std::string& path) { return at(path).get<Text>()->text; }
    void click(const std::string& path) {
        auto* b = at(path).get<Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->click()) << path << " is not clickable";
    }
    /// Holds the back key for `n` frames, then lets it go.
    void hold_back(int n) {
        engine.input().press_key("Escape");
        frames(n);
        engine.input().release_key("Escape");
        frames(1);
    }
    /// Name, Play, racket Next, table Next, Continue: the stake panel.
    void walk_to_stakes() {
        click("MenuObj/Play");
        click("SelectRacketObj/Next");
        click("SelectTableObj/Next");
        click("DifficultyObj/Continue");
    }
    int coins() { return Preferences::Instance().Coins(); }
};

}  // namespace rf::test
