#pragma once
// Sounds that play while their object is showing: the match's music and the countdown ticks.
// Sits on an object that stays active and, after every frame's work, starts or stops each
// watched source as its object has been shown or hidden.
#include <vector>

#include "platform/engine/component.h"

namespace rf {
class AudioSource;
}

class ActivitySound : public rf::Component {
public:
    /// Watches `source`, which sounds while its own object is active; it must live as long as
    /// this component (scene content does).
    void watch(rf::AudioSource& source);

    void late_update() override;
    void on_destroy() override;

private:
    struct Watched {
        rf::AudioSource* source = nullptr;
        bool sounding = false;
    };
    std::vector<Watched> watched_;
};
