/*
 * Opens the level buttons the profile has unlocked and starts the match scene for the one chosen.
 * A valid choice goes into the shared session record first, then a sequence loads the scene in the
 * background. The load handle it stores drives the fill bar in update and turns the back key off.
 */
#include "match/LevelSelect.h"

#include <algorithm>
#include <string>

#include "common/game_names.h"
#include "match/GameManager.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "profile/Preferences.h"
#include "profile/store_keys.h"

namespace {
constexpr float kFullFrom = 0.9f;   // the bar shows full from here: the last step is the switch
}  // namespace

void LevelSelect::awake() {
    expose("PlayLevel", [this](const rf::MessageArg& a) { PlayLevel(a.as_int()); });
    expose("BackBtn", [this] { BackBtn(); });
    expose("GameQuit", [this] { GameQuit(); });
}

void LevelSelect::start() {
    if (FillBar) FillBar->set_value(0);
    const int unlocked = Preferences::Instance().Level();
    // The lists may be shorter than LevelButtons or hold nulls; such entries are skipped.
    const auto show = [](const std::vector<rf::GameObject*>& objects, std::size_t i, bool shown) {
        if (i < objects.size() && objects[i]) objects[i]->set_active(shown);
    };
    for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
        // Index i stands for level i + 1: with 3 unlocked, indexes 0 to 2 are open and index 3 is
        // the first locked.
        const bool locked = Locked && int(i) >= unlocked;
        if (locked && LevelButtons[i]) LevelButtons[i]->interactable = false;
        show(LevelLocks, i, locked);
        show(LevelObjectives, i, !locked);
    }
    if (Coins) Coins->text = std::to_string(Preferences::Instance().Coins());
}

void LevelSelect::update() {
    // The back key leads back to the menu, as the back button does; not once a level loads.
    if (back_.acts(engine().input()) && !async) {
        back_.spend();
        engine().load_scene(game_names::main_menu_scene);
    }
    if (async && !async->done && FillBar) {
        FillBar->set_value(async->progress);
        if (async->progress >= kFullFrom) FillBar->set_value(1);
    }
}

void LevelSelect::PlayLevel(int level) {
    // The level comes from a button or a message: only an unlocked level that exists is played.
    const int highest = Locked ? std::min(Preferences::Instance().Level(), store_keys::level_count)
                               : store_keys::level_count;
    // With Locked set and level 3 unlocked, 4 is refused here, before the session or the loading
    // screen changes.
    if (level < 1 || level > highest) {
        rf::log_error("LevelSelect: level " + std::to_string(level) + " cannot be played (levels 1 to " +
                      std::to_string(highest) + " are open)");
        return;
    }
    auto& session = GameManager::Instance();
    // Set before the load begins, because the match scene's LevelManager reads its level from the
    // session in start.
    session.CurrentLevel = level;
    session.SessionStatus = 1;
    if (Load_Screen) Load_Screen->set_active(true);
    start_sequence(LevelStart());
}

rf::Sequence LevelSelect::LevelStart() {
    // From here on update sees the handle, moves the bar and ignores the back key.
    async = engine().load_scene_async(game_names::match_scene);
    if (Load_Screen) Load_Screen->set_active(true);
    // A null handle ends the wait at once instead of being dereferenced.
    co_await rf::wait_until([this] { return !async || async->done; });
}

void LevelSelect::BackBtn() { engine().load_scene(game_names::main_menu_scene); }

void LevelSelect::GameQuit() { engine().app().quit(); }

void LevelSelect::check_wiring(rf::Wiring& wiring) const {
    wiring.require(Load_Screen, "LevelSelect.Load_Screen");
    wiring.require(FillBar, "LevelSelect.FillBar");
}
