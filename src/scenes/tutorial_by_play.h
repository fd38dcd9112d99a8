#pragma once
// The tutorial follows the player: each step's card is completed by doing what it says (the
// racket dragged, a first serve, a first return over the net), as well as by its OK. A deed
// done before its card shows completes that card once the player has had a moment to read it.
// When the game is won with the tutorial unfinished, a line says what is left, so the level
// never stands at 11-x without a word.
#include <array>

#include "platform/engine/component.h"
#include "platform/base/math.h"

namespace rf {
class GameObject;
class Text;
}  // namespace rf
class GameTutorial;
class GameController;
class Human_Player;
class PingPong_Ball;

class TutorialByPlay : public rf::Component {
public:
    GameTutorial* tutorial = nullptr;
    Human_Player* player = nullptr;
    PingPong_Ball* ball = nullptr;
    GameController* scoring = nullptr;
    rf::Text* left_line = nullptr;        // "what is left", shown after a won game
    float drag_distance = 0.15f;          // units the racket must be dragged for the first step
    float over_net = 0.3f;                // a return counts once the ball is this far past the net
    double read_seconds = 1.2;            // real seconds a card shows before a done deed closes it

    enum Deed { Dragged = 0, Served, Returned, kDeeds };
    bool done(Deed d) const { return done_[std::size_t(d)]; }

    void start() override;
    void update() override;
    void check_wiring(rf::Wiring& wiring) const override;

private:
    void Watch();
    void ShowWhatIsLeft();

    std::array<bool, kDeeds> done_{};
    rf::Vec3 start_position_;
    bool was_serve_mode_ = true;
    bool was_turn_given_ = false;         // the computer's turn flag at the last frame
    bool return_in_flight_ = false;       // the player's last stroke was a return, still live
    int card_ = 0;                        // the card seen waiting at the last frame
    double card_since_ = 0;               // real time it began waiting
};
