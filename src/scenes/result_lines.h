#pragma once
// What a result panel says once the level is decided: the game's score against the opponent
// the search found, the coins won (twice the stake; a lost level takes nothing, the stake was
// paid in the search), the level it unlocked and how many levels are won so far.
// Filled while its panel is shown, so it always reads the decided game.
#include "platform/engine/component.h"

namespace rf {
class Text;
}
class Human_Player;
class AI_Player;

class ResultLines : public rf::Component {
public:
    const Human_Player* player = nullptr;
    const AI_Player* computer = nullptr;
    rf::Text* score = nullptr;
    rf::Text* coins = nullptr;
    rf::Text* progress = nullptr;
    bool won = true;   // the panel of a won level (or of the last one)

    void update() override;
    void check_wiring(rf::Wiring& wiring) const override;
};
