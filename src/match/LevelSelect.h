#pragma once
// The level-selection controller: one button per level, the levels above the unlocked one
// locked (a lock instead of the objective), the coin balance, and a pick loading the match in
// the background behind a progress bar.
#include <memory>
#include <vector>

#include "match/back_key.h"
#include "platform/engine/component.h"

namespace rf {
class Button;
class GameObject;
class Slider;
class Text;
struct AsyncLoad;
}  // namespace rf

class LevelSelect : public rf::Component {
public:
    void check_wiring(rf::Wiring& wiring) const override;
    rf::GameObject* Load_Screen = nullptr;
    bool Locked = false;   // the scene sets it
    std::vector<rf::Button*> LevelButtons;   // entry 0 is level 1
    std::vector<rf::GameObject*> LevelLocks;      // shown on a locked level; entry 0 is level 1
    std::vector<rf::GameObject*> LevelObjectives; // shown on an open level; entry 0 is level 1
    rf::Text* Coins = nullptr;                    // the balance, filled on start

private:
    std::shared_ptr<const rf::AsyncLoad> async;

public:
    rf::Slider* FillBar = nullptr;

    /// Records the 1-based level in the session and loads the match behind the loading screen.
    void PlayLevel(int level);
    /// Back to the main menu at once.
    void BackBtn();
    void GameQuit();

    void awake() override;
    void start() override;
    void update() override;

private:
    rf::Sequence LevelStart();

    BackKeyPress back_;
};
