#pragma once
// The tutorial of the level that carries it: shows its steps one at a time, each completed by
// the player through the step's own control, with a 3 s gap between steps. The finished walk
// counts as one completed objective of the level.
#include <vector>

#include "platform/engine/component.h"

namespace rf {
class GameObject;
}

class GameTutorial : public rf::Component {
public:
    void check_wiring(rf::Wiring& wiring) const override;
    std::vector<rf::GameObject*> Instruction;   // the steps, in order
    rf::GameObject* MsgPanel = nullptr;         // the frame behind the current step

    /// The player completed step `count` (1-based). Taken only while that step is showing and
    /// the match is running; any other call is ignored.
    void ShowInstruction(int count);

    void awake() override;
    void start() override;

    bool waiting() const { return nextMsg; }
    int next_step() const { return x; }
    /// Every step has been completed (its objective may still be a gap away).
    bool finished() const { return x > static_cast<int>(Instruction.size()); }

private:
    bool nextMsg = false;
    int x = 0;

    void ShowFirstStep();
    rf::Sequence ShowNextMsg(int count);
};
