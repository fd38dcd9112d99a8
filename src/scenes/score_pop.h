#pragma once
// A score that changes grows for a moment and settles back, so every point is seen as it is
// counted, whichever side won it.
#include <array>
#include <string>

#include "platform/engine/component.h"

namespace rf {
class Text;
}

class ScorePop : public rf::Component {
public:
    std::array<rf::Text*, 2> scores{};   // the player's and the computer's
    float grow = 0.4f;                   // share the size grows by at the change
    double seconds = 0.4;                // real seconds it takes to settle

    void start() override;
    void update() override;

private:
    std::array<std::string, 2> shown_;
    std::array<float, 2> size_{};
    std::array<double, 2> since_{-1, -1};
};
