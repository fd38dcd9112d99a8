/*
 * Gives a component its tables of named operations and sequences, and hands all timing to the
 * engine. Delayed calls are stored by the engine under a name and come back through call() when
 * due, so the name is looked up then, not when scheduled. Sequences are stored here, but the
 * engine's frame pass resumes them and frees the finished ones.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/base/log.h"
#include "platform/engine/object.h"

namespace rf {

Component::~Component() = default;

// Needs object_ to be set, unlike active(), which answers false without one.
Engine& Component::engine() const { return object_->engine(); }

bool Component::active() const { return object_ && object_->active_in_hierarchy(); }

void Component::expose(std::string name, Method method) { methods_[std::move(name)] = std::move(method); }

void Component::expose(std::string name, std::function<void()> method) {
    // Wrapped to ignore the argument, so both overloads share one table; exposing a name again
    // replaces its earlier operation.
    methods_[std::move(name)] = [m = std::move(method)](const MessageArg&) { m(); };
}

void Component::expose_sequence(std::string name, SequenceFactory factory) {
    sequence_factories_[std::move(name)] = std::move(factory);
}

bool Component::call(std::string_view name, const MessageArg& arg) {
    auto it = methods_.find(name);
    if (it == methods_.end()) return false;
    auto method = it->second;   // the method may re-register itself
    method(arg);
    return true;
}

bool Component::answers(std::string_view name) const { return methods_.find(name) != methods_.end(); }

// The negative period marks a one-off call; the engine repeats those with a period of 0 or more.
void Component::invoke(std::string_view name, double delay) { engine().schedule(*this, std::string(name), delay, -1); }

void Component::invoke_repeating(std::string_view name, double first_delay, double period) {
    engine().schedule(*this, std::string(name), first_delay, period);
}

void Component::cancel_invoke() { engine().cancel_calls(*this); }

// An empty name cancels all calls of this component, as the engine then skips the name test.
void Component::cancel_invoke(std::string_view name) { engine().cancel_calls(*this, name); }

bool Component::is_invoking(std::string_view name) const { return engine().has_calls(*this, name); }

void Component::start_sequence(Sequence sequence) {
    if (sequence.done()) return;   // ran to its end without waiting
    auto running = std::make_unique<RunningSequence>();
    running->sequence = std::move(sequence);
    // Fixes the moment to resume: a 2 second wait armed at game time 10 is over at 12.
    engine().arm_wait(running->sequence.wait());
    sequences_.push_back(std::move(running));
    engine().note_sequence_owner(*this);
}

bool Component::start_sequence(std::string_view name, const MessageArg& arg) {
    auto it = sequence_factories_.find(name);
    if (it == sequence_factories_.end()) {
        log_error("No sequence named '" + std::string(name) + "' on object '" + object().name() + "'");
        return false;
    }
    // The result is true even if the sequence ends at once and nothing is kept.
    start_sequence(it->second(arg));
    return true;
}

void Component::stop_all_sequences() {
    // Only marks them, because the caller may be one of these sequences, still running inside the
    // engine's loop over this list.
    for (auto& s : sequences_) s->cancelled = true;
}

std::size_t Component::running_sequences() const {
    std::size_t n = 0;
    for (auto& s : sequences_)
        if (!s->cancelled && !s->sequence.done()) ++n;
    return n;
}

}  // namespace rf
