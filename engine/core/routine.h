#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed by the World's scheduler. A routine
// reads top to bottom: do something, co_await a wait, do the next thing.
//
//     Routine Volley() {
//         for (int i = 0; i < 3; ++i) { fire(); co_await seconds(0.2f); }
//     }

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/component.h"

namespace engine {

class Routine {
public:
    struct promise_type {
        std::uint32_t slot = 0;  // the scheduler slot, once started

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from a free list: a routine that restarts itself every few frames allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    // Hands the coroutine to its new owner (the scheduler).
    Handle release() { return std::exchange(h_, nullptr); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

namespace detail {
void suspendSeconds(Routine::Handle h, float seconds);
void suspendFrame(Routine::Handle h);
void suspendUntil(Routine::Handle h, std::function<bool()> condition);
void suspendFor(Routine::Handle h, RoutineHandle other);
}  // namespace detail

// Waits at least t scaled seconds; resumes in a later frame, never the same one.
struct WaitSeconds {
    float t;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendSeconds(h, t); }
    void await_resume() const noexcept {}
};

// Waits one frame, whatever the time scale.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspendFrame(h); }
    void await_resume() const noexcept {}
};

// Goes on at once if the condition holds, else checks it once a frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) { detail::suspendUntil(h, std::move(condition)); }
    void await_resume() const noexcept {}
};

// Waits until another routine has ended; goes on at once if it already has.
struct WaitRoutine {
    RoutineHandle other;
    bool await_ready() const { return other.done(); }
    void await_suspend(Routine::Handle h) const { detail::suspendFor(h, other); }
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(float t) {
    return {t};
}
inline WaitFrame nextFrame() {
    return {};
}
inline WaitUntil until(std::function<bool()> condition) {
    return {std::move(condition)};
}
inline WaitRoutine routineEnded(RoutineHandle other) {
    return {other};
}

}  // namespace engine
