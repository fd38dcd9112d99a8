#pragma once
// Writes one line to the log when it starts: a check that the scene's components run.
// It lives in a namespace because the test framework owns the global name `testing`.
#include "platform/engine/component.h"

namespace rally {

class testing : public rf::Component {
public:
    int h = 0;

    void start() override;
};

}  // namespace rally
