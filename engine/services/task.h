#pragma once
// The handle of one asynchronous service call. The call runs on the service's worker thread; its result is
// delivered on the main loop (World::post), where the task becomes done and its callbacks run. A callback
// given an owner is dropped when that component was destroyed before the result came.
//
//     auto t = services::online().cloudSave().load({"DataGame"});
//     t.then(*this, [this](const auto& t) { if (t.ok()) use(t.value()); });
//     co_await t;   // inside a timed routine: resumes on the first frame that sees it done

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/services/errors.h"

namespace engine::services {

template <class T>
class Task;

namespace detail {

template <class T>
struct TaskState {
    struct Callback {
        bool owned = false;
        Ref<Component> owner;
        std::function<void(const Task<T>&)> fn;
    };
    std::optional<Outcome<T>> outcome;
    std::vector<Callback> callbacks;
};

struct TaskAccess;

}  // namespace detail

template <class T>
class Task {
public:
    bool done() const { return state_->outcome.has_value(); }
    bool ok() const { return done() && state_->outcome->ok(); }
    bool failed() const { return done() && !state_->outcome->ok(); }

    // The result; reading it before the task is done, or reading the wrong side, is a logic error.
    const T& value() const {
        if (!ok()) throw std::logic_error("service task: no value (not done, or failed)");
        return state_->outcome->value();
    }
    const ServiceError& error() const {
        if (!failed()) throw std::logic_error("service task: no error (not done, or succeeded)");
        return state_->outcome->error();
    }

    // Runs fn on the main loop once the task is done (at once if it already is).
    const Task& then(std::function<void(const Task&)> fn) const { return add(false, nullptr, std::move(fn)); }
    // The same, but dropped if owner is destroyed before the result arrives.
    const Task& then(Component& owner, std::function<void(const Task&)> fn) const {
        return add(true, Ref<Component>(owner), std::move(fn));
    }

    // A timed routine waits for the task with co_await: checked once a frame, like any WaitUntil.
    WaitUntil operator co_await() const {
        return WaitUntil{[s = state_] { return s->outcome.has_value(); }};
    }

private:
    friend struct detail::TaskAccess;
    Task() : state_(std::make_shared<detail::TaskState<T>>()) {}

    const Task& add(bool owned, Ref<Component> owner, std::function<void(const Task&)> fn) const {
        if (done()) {
            if (!owned || owner) run(fn);
        } else {
            state_->callbacks.push_back({owned, owner, std::move(fn)});
        }
        return *this;
    }

    void run(const std::function<void(const Task&)>& fn) const {
        try {
            fn(*this);
        } catch (const std::exception& e) {
            log::error(std::string("service callback failed: ") + e.what());
        }
    }

    // On the main loop: the result is in; run every callback whose owner (if any) still lives.
    void finish(Outcome<T> outcome) const {
        state_->outcome.emplace(std::move(outcome));
        auto callbacks = std::move(state_->callbacks);
        state_->callbacks.clear();
        for (auto& c : callbacks)
            if (!c.owned || c.owner) run(c.fn);
    }

    std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {
struct TaskAccess {
    template <class T>
    static Task<T> make() {
        return Task<T>();
    }
    template <class T>
    static void finish(const Task<T>& t, Outcome<T> outcome) {
        t.finish(std::move(outcome));
    }
};
}  // namespace detail

}  // namespace engine::services
