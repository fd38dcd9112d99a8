#pragma once
// A loading label with a growing row of dots: the text, then one to four dots, then none,
// one change every 0.3 s of game time.
#include <string>

#include "platform/engine/component.h"

namespace rf {
class Text;
}

class loadingAnimation : public rf::Component {
public:
    std::string Loading_text;

    void awake() override;
    void start() override;

private:
    rf::Text* text_ = nullptr;
    std::string dots_;
    int num_dots = 0;

    void AddDot();
};
