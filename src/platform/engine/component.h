#pragma once
// Components: the game's behaviour lives in subclasses. The engine calls the lifecycle hooks
// below in the frame order written down in Engine::frame. A component names the operations
// that may be reached by name (messages, delayed calls) and the sequences started by name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/message_arg.h"
#include "platform/engine/sequence.h"

namespace rf {

class Engine;
class GameObject;
struct Collision;

/// The references a component needs its scene builder to have filled, named by field.
class Wiring {
public:
    /// Notes `field` ("Class.field") as missing when `reference` is empty.
    template <class Ref>
    void require(const Ref& reference, const char* field) {
        if (!reference) missing_.push_back(field);
    }
    const std::vector<std::string>& missing() const { return missing_; }

private:
    std::vector<std::string> missing_;
};

class Component {
public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& object() const { return *object_; }
    Engine& engine() const;
    /// Whether this component's object and all its parents are active.
    bool active() const;

    // Lifecycle hooks, in the order a frame calls them.
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_collision_enter(const Collision&) {}
    virtual void on_trigger_enter(GameObject& /*other*/) {}
    virtual void on_destroy() {}
    /// Names the references the scene builder must fill (checked once the scene is built).
    virtual void check_wiring(Wiring& /*wiring*/) const {}

    // --- Operations by name ------------------------------------------------------------
    using Method = std::function<void(const MessageArg&)>;
    using SequenceFactory = std::function<Sequence(const MessageArg&)>;

    /// Registers an operation that messages and delayed calls may reach by `name`.
    void expose(std::string name, Method method);
    void expose(std::string name, std::function<void()> method);
    /// Registers a sequence that `start_sequence(name)` starts.
    void expose_sequence(std::string name, SequenceFactory factory);
    /// Runs the named operation now; false when this component has none of that name.
    bool call(std::string_view name, const MessageArg& arg = {});
    bool answers(std::string_view name) const;

    // --- Delayed and repeating calls (game time) ---------------------------------------
    /// Calls the named operation after `delay` game seconds.
    void invoke(std::string_view name, double delay);
    /// Calls it after `first_delay` (0 = in this frame's timer phase), then every `period`.
    void invoke_repeating(std::string_view name, double first_delay, double period);
    /// Cancels every pending delayed and repeating call of this component.
    void cancel_invoke();
    /// Cancels the pending calls of one operation.
    void cancel_invoke(std::string_view name);
    bool is_invoking(std::string_view name) const;

    // --- Timed sequences -----------------------------------------------------------------
    /// Runs `sequence` up to its first wait and keeps it until it ends or this component dies.
    void start_sequence(Sequence sequence);
    /// Starts the sequence registered under `name`; logs an error when there is none.
    bool start_sequence(std::string_view name, const MessageArg& arg = {});
    void stop_all_sequences();
    std::size_t running_sequences() const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* object_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    // Whether the class overrides update / late_update (set by GameObject::add): the passes
    // call only those that do, as calling the empty ones changes nothing.
    bool runs_update_ = true;
    bool runs_late_update_ = true;
    // Where the engine's sequence pass finds it: its place in object order and whether the
    // engine has it among the components with sequences.
    std::size_t order_ = 0;
    bool sequence_owner_ = false;
    std::map<std::string, Method, std::less<>> methods_;
    std::map<std::string, SequenceFactory, std::less<>> sequence_factories_;
    struct RunningSequence {
        Sequence sequence;
        bool cancelled = false;   // stopped from inside a sequence: freed after the pass
    };
    std::vector<std::unique_ptr<RunningSequence>> sequences_;
};

}  // namespace rf
