#pragma once
// The look of the opponent search: while the animator's "isSelected" is down, a row of dots
// lights one after another under the opponent's name and the coins being paid in bob; once
// it is up, the dots give way to a found mark.
#include <vector>

#include "platform/engine/component.h"

namespace rf {
class Animator;
class GameObject;
}  // namespace rf

class SearchAnimation : public rf::Component {
public:
    rf::Animator* Controller = nullptr;
    std::vector<rf::GameObject*> Dots;        // each has a dim child 0 and a lit child 1
    rf::GameObject* Found = nullptr;
    std::vector<rf::GameObject*> Coins;       // stacked coins, shown one more per step
    double StepSeconds = 0.25;                // game seconds per step of the dots

    void update() override;

private:
    double clock_ = 0;
};
