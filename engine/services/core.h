#pragma once
// Inside the online services: the backend on its worker thread, and the main loop's view of the session.
// A call runs on the worker; its result is posted to the main loop, where the view is updated first and the
// task's callbacks run after.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/handle.h"
#include "engine/services/backend.h"
#include "engine/services/task.h"
#include "engine/services/worker.h"

namespace engine::services {

enum class InitState { Uninitialized, Initializing, Initialized, Failed };

// Touched on the main loop only.
struct MainState {
    InitState init = InitState::Uninitialized;
    SessionState session;
    int signOuts = 0;         // a sign-in result that arrives after a later sign-out is not applied
    std::string accessToken;  // the player account's, after the consent step
    std::string accountId;

    struct Handler {
        int id = 0;
        bool owned = false;
        Ref<Component> owner;
        std::function<void()> fn;
    };
    std::vector<Handler> signedInHandlers;
    int nextHandler = 1;
};

class Core {
public:
    using Post = std::function<void(std::function<void()>)>;

    Core(Post post, ServiceSettings settings);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    MainState& main() { return *main_; }
    const MainState& main() const { return *main_; }
    // From the main loop, only the backend's thread-safe parts: faults, offline, its configuration.
    Backend& backend() { return backend_; }

    // Runs op on the worker under the call's faults. holdsQuit: a quit waits until the change is on disk.
    // apply updates the main loop's view before the task's callbacks run.
    template <class T>
    Task<T> call(Call c, bool holdsQuit, std::function<Outcome<T>(Backend&)> op,
                 std::function<void(MainState&, const Outcome<T>&)> apply = {}) {
        Task<T> task = detail::TaskAccess::make<T>();
        if (holdsQuit) application::beginPendingWork();
        auto job = [this, c, holdsQuit, task, op = std::move(op), apply, main = main_] {
            Outcome<T> out = backend_.run<T>(c, [&] { return op(backend_); });
            if (holdsQuit) application::endPendingWork();
            // Moved, not copied, into the task: a posted call runs once, and apply only reads the result.
            post_([task, main, apply, out = std::move(out)]() mutable {
                if (apply) apply(*main, out);
                detail::TaskAccess::finish(task, std::move(out));
            });
        };
        if (!worker_.push(std::move(job))) {
            if (holdsQuit) application::endPendingWork();
            fail(task, otherError("the online services are stopped"));
        }
        return task;
    }

    // Delivers an error on the main loop without going to the worker.
    template <class T>
    void fail(const Task<T>& task, ServiceError error) {
        post_([task, error] { detail::TaskAccess::finish(task, Outcome<T>(error)); });
    }

    // Runs on the worker with no result and no faults (signing out works offline too).
    void runQuietly(std::function<void(Backend&)> op);

    // Waits for the queued calls, then ends the worker; later calls fail as "stopped".
    void stop();
    // Reads false once stopped: for answers that come back later (the consent prompt).
    std::shared_ptr<const bool> aliveFlag() const { return alive_; }

    // The signed-in event of the player-account service, on the main loop.
    static void raiseSignedIn(MainState& main);

private:
    Post post_;
    std::shared_ptr<MainState> main_ = std::make_shared<MainState>();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Backend backend_;
    Worker worker_;  // last: it stops before the backend goes
};

}  // namespace engine::services
