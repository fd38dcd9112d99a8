#pragma once
// The one notice the player gets about saving: a small line at the bottom of the screen, shown
// while progress is not reaching the disk (a read-only folder, a profile locked by another
// program) and hidden again as soon as saving works. Every scene carries one.
#include "platform/engine/component.h"

namespace rf {
class GameObject;
}

class SaveNotice : public rf::Component {
public:
    /// The notice's text object, a child of this component's object; shown and hidden here.
    rf::GameObject* Notice = nullptr;

    void update() override;
};
