#pragma once
// The game-point state of the one game a match consists of: 11 points with the other side at
// most 9, or two points in a row after 10-10. Declares the game over and tells the level
// manager whether the level was won or lost.
#include "platform/engine/component.h"

namespace rf {
class GameObject;
}
class Human_Player;
class AI_Player;
class LevelManager;

class GameController : public rf::Component {
public:
    void check_wiring(rf::Wiring& wiring) const override;
    static constexpr int kGamePoints = 11;
    static constexpr int kDeuceAt = 10;

    Human_Player* player_ = nullptr;
    AI_Player* ai_ = nullptr;
    bool deuce_ = false;
    bool gp_player = false;         // during deuce: the player has the advantage
    bool gp_ai = false;             // during deuce: the computer has the advantage
    bool game_over = false;         // never cleared within the scene
    bool win_ = false;
    rf::GameObject* you_Win = nullptr;
    rf::GameObject* you_lose = nullptr;
    LevelManager* Manager_script = nullptr;

    /// Called by the player's point award after the score was raised.
    void PlayerPoint();
    /// Called by the computer's point award after the score was raised.
    void AIPoint();
    /// The player has won the game.
    void GameComp();
    /// The player has lost the game.
    void GameOver();

private:
    void AfterPoint(bool player_scored);
};
