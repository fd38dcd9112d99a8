#pragma once
// Turns "these pairs touch in this step" into "these pairs began touching in this step".
#include <map>
#include <tuple>
#include <vector>

#include "platform/physics/contact.h"

namespace rf::physics {

class TouchTracker {
public:
    /// Starts collecting the pairs in touch during a new step.
    void begin_step();
    /// A pair close during this step, in any order of a and b, `distance` apart (negative:
    /// sunk in). A pair begins touching at distance <= 0 and stays in touch while it is
    /// reported at all, so a ball resting on the table does not flicker in and out. When a
    /// pair is reported more than once, the deepest report describes it.
    void touch(Contact contact, float distance);
    /// Ends the step: pairs touching now that did not touch in the previous step begin.
    void finish_step();
    /// Forgets every pair of a body that left the simulation.
    void forget(BodyId body);
    /// Sorted by (a, b, trigger).
    const std::vector<Contact>& began() const { return began_; }

private:
    using Key = std::tuple<BodyId, BodyId, bool>;
    struct Touch {
        Contact contact;
        float distance = 0;
    };
    std::map<Key, Touch> now_;
    std::map<Key, Touch> before_;
    std::vector<Contact> began_;
};

}  // namespace rf::physics
