#pragma once
// Timed sequences: C++20 coroutines owned by a component. A sequence runs at once up to its
// first co_await and is then resumed only in the frame's timer phase, at most once per frame:
//
//   Sequence ResetThings(GameObject* ball) {
//       co_await wait_seconds(1);     // game time: frozen while the time scale is 0
//       ...
//   }
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/engine/coroutine_support.h"

namespace rf {

/// What a suspended sequence waits for.
struct SequenceWait {
    enum class Kind { None, Seconds, Until, NextFrame } kind = Kind::None;
    double seconds = 0;                 // game seconds still to wait (Kind::Seconds)
    std::function<bool()> condition;    // Kind::Until
    double resume_at = 0;               // game time when a Seconds wait ends, set by the engine
    long long armed_frame = 0;          // frame in which the wait began
};

class Sequence {
public:
    struct promise_type {
        SequenceWait wait;
        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    SequenceWait& wait() { return handle_.promise().wait; }
    void resume() { if (handle_ && !handle_.done()) handle_.resume(); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    SequenceWait wait;
    bool await_ready() const noexcept { return false; }
    // Moving the wait out leaves the awaiter empty, so the compiler's extra destruction of
    // this temporary (see wait_until) has nothing to free.
    void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Suspends for `seconds` of game time (scaled).
inline detail::WaitAwaiter wait_seconds(double seconds) {
    return {{SequenceWait::Kind::Seconds, seconds, {}}};
}
/// Suspends until `condition` is true, tested once per frame in the timer phase.
inline detail::WaitAwaiter wait_until(const std::function<bool()>& condition) {
    return {{SequenceWait::Kind::Until, 0, condition}};
}
/// The same for a lambda written in place. GCC 12 destroys the temporaries of a co_await
/// expression a second time when the sequence ends, so such a lambda may capture only
/// pointers and references; one that owns something (a shared_ptr, a string) is made into a
/// named std::function first and passed as above.
template <class Condition>
    requires(!std::is_same_v<std::decay_t<Condition>, std::function<bool()>>)
detail::WaitAwaiter wait_until(Condition&& condition) {
    static_assert(std::is_lvalue_reference_v<Condition> || std::is_trivially_destructible_v<std::decay_t<Condition>>,
                  "capture only pointers and references here, or name a std::function first");
    return {{SequenceWait::Kind::Until, 0, std::function<bool()>(std::forward<Condition>(condition))}};
}
/// Suspends until the next frame's timer phase.
inline detail::WaitAwaiter next_frame() { return {{SequenceWait::Kind::NextFrame, 0, {}}}; }

}  // namespace rf
