#pragma once
// Short lines that tell the player what the match is doing: whose serve it is as each rally is
// set up ("Your serve", "Computer serves"), and the state of the game after a point that makes
// it a game point, deuce or an advantage. Each shows for a moment of game time, so a pause
// holds it.
#include "platform/engine/component.h"

namespace rf {
class Text;
}
class PingPong_Ball;
class Human_Player;
class AI_Player;
class GameController;

class MatchCalls : public rf::Component {
public:
    PingPong_Ball* ball = nullptr;
    Human_Player* player = nullptr;
    AI_Player* computer = nullptr;
    GameController* scoring = nullptr;
    rf::Text* serve_line = nullptr;
    rf::Text* call_line = nullptr;
    double serve_seconds = 1.6;   // game time each line shows
    double call_seconds = 2.2;

    /// What the game is at after a point, in a few words; empty when it is nothing special.
    static const char* CallFor(int player_points, int computer_points);

    void start() override;
    void update() override;
    void check_wiring(rf::Wiring& wiring) const override;

private:
    void Show(rf::Text* line, const char* text, double seconds, double& until);

    bool was_live_ = true;        // so the first rally's serve is called too
    int last_total_ = 0;
    double serve_until_ = -1, call_until_ = -1;
};
