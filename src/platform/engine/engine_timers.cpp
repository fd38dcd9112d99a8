// The engine: delayed and repeating calls by name, and timed sequences.
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/engine/engine_timer.h"

namespace rf {

void Engine::schedule(Component& owner, std::string name, double delay, double period) {
    if (period >= 0 && period < kFixedStep) period = kFixedStep;   // a zero period would never end a frame
    auto t = Timer{&owner, std::move(name), time_ + std::max(0.0, delay), period, ++timer_seq_, false};
    timers_.push_back(std::move(t));
}

void Engine::cancel_calls(const Component& owner, std::string_view name) {
    for (auto& t : timers_)
        if (t.owner == &owner && (name.empty() || t.name == name)) t.cancelled = true;
}

bool Engine::has_calls(const Component& owner, std::string_view name) const {
    for (auto& t : timers_)
        if (!t.cancelled && t.owner == &owner && t.name == name) return true;
    return false;
}

void Engine::run_timers() {
    // Due calls in due order (ties in the order they were made); calls made now wait for the
    // next frame's timer phase even with no delay.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (auto& t : timers_)
        if (!t.cancelled && t.due <= time_ + 1e-9) due.emplace_back(t.due, t.seq);
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const auto seq = entry.second;
        auto it = std::find_if(timers_.begin(), timers_.end(), [seq](const Timer& t) { return t.seq == seq; });
        if (it == timers_.end() || it->cancelled) continue;
        Component* owner = it->owner;
        std::string name = it->name;
        if (it->period >= 0) {
            it->due += it->period;
            it->seq = ++timer_seq_;
        } else {
            it->cancelled = true;
        }
        if (!owner->call(name))
            log_error("Delayed call '" + name + "' has no receiver on object '" + owner->object().name() + "'");
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

void Engine::arm_wait(SequenceWait& wait) const {
    wait.resume_at = time_ + wait.seconds;
    wait.armed_frame = frame_;
}

void Engine::note_sequence_owner(Component& owner) {
    // A component made since the lists were built is found by their rebuild instead.
    if (owner.sequence_owner_ || components_.version != objects_version_) return;
    owner.sequence_owner_ = true;
    components_.sequence_owners.push_back(&owner);
    components_.owners_unsorted = true;
}

void Engine::run_sequences() {
    refresh_component_lists();
    auto& listed = components_.sequence_owners;
    if (components_.owners_unsorted) {
        std::sort(listed.begin(), listed.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
        components_.owners_unsorted = false;
    }
    // A snapshot: sequences started during the pass on components without any wait for the next.
    const std::vector<Component*> owners = listed;
    for (auto* c : owners) {
        if (c->object_->destroy_pending_ || !c->active()) continue;
        // Sequences started during this pass are not resumed until the next frame.
        const std::size_t count = c->sequences_.size();
        for (std::size_t i = 0; i < count; ++i) {
            auto* running = c->sequences_[i].get();
            if (running->cancelled || running->sequence.done()) continue;
            SequenceWait& wait = running->sequence.wait();
            bool ready = false;
            switch (wait.kind) {
                case SequenceWait::Kind::Seconds: ready = time_ + 1e-9 >= wait.resume_at; break;
                case SequenceWait::Kind::Until: ready = !wait.condition || wait.condition(); break;
                case SequenceWait::Kind::NextFrame: ready = frame_ > wait.armed_frame; break;
                case SequenceWait::Kind::None: ready = true; break;
            }
            if (!ready) continue;
            running->sequence.resume();
            if (!running->sequence.done()) arm_wait(running->sequence.wait());
        }
        std::erase_if(c->sequences_, [](const auto& s) { return s->cancelled || s->sequence.done(); });
    }
    // Objects that came or went during the pass rebuild the list anyway.
    if (components_.version != objects_version_) return;
    std::erase_if(listed, [](Component* c) {
        c->sequence_owner_ = !c->sequences_.empty();
        return !c->sequence_owner_;
    });
}

}  // namespace rf
