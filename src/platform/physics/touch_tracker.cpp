/*
 * Finds new touches by comparing this step's pairs with the last step's. Each step needs
 * begin_step, its touch calls, then finish_step, which makes the current pairs the previous ones.
 */
#include "platform/physics/touch_tracker.h"

#include <utility>

namespace rf::physics {

void TouchTracker::begin_step() { now_.clear(); }

void TouchTracker::touch(Contact contact, float distance) {
    // A pair reported as (7, 3) is filed as (3, 7) with its normal reversed.
    if (contact.a > contact.b) {
        std::swap(contact.a, contact.b);
        contact.normal = -contact.normal;
    }
    Key key{contact.a, contact.b, contact.trigger};
    auto [it, inserted] = now_.try_emplace(key, Touch{contact, distance});
    if (!inserted && distance < it->second.distance) it->second = Touch{contact, distance};
}

void TouchTracker::finish_step() {
    began_.clear();
    // A new pair still apart is dropped, so it can begin later, once its distance reaches 0.
    std::erase_if(now_, [this](const auto& entry) {
        return entry.second.distance > 0 && !before_.contains(entry.first);
    });
    for (const auto& [key, touch] : now_) {
        if (!before_.contains(key)) began_.push_back(touch.contact);
    }
    before_ = std::move(now_);
    now_.clear();
}

void TouchTracker::forget(BodyId body) {
    auto drop = [body](std::map<Key, Touch>& pairs) {
        std::erase_if(pairs, [body](const auto& entry) {
            return std::get<0>(entry.first) == body || std::get<1>(entry.first) == body;
        });
    };
    drop(before_);
    drop(now_);
}

}  // namespace rf::physics
