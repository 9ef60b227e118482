#pragma once
// Inside the online services: the backend on its worker thread, and the main loop's view of the session.
// A call runs on the worker; its result waits there until the main loop hands it out, where the view is
// updated first and the task's callbacks run after.
//
// When results are handed out decides whether a run can be repeated. Headless, a call's result comes a fixed
// number of frames after the call (the loop waits for the worker if it is not there yet), so the same seed
// and input give the same run on any machine and under any load. In real time (the window) a result comes in
// the first frame after the worker finished it. Either way results come in the order the calls were made.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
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
    // The main loop's frame count, for when a result is due.
    using FrameClock = std::function<std::uint64_t()>;

    Core(FrameClock frames, ServiceSettings settings);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    MainState& main() { return *main_; }
    const MainState& main() const { return *main_; }
    // From the main loop, only the backend's thread-safe parts: faults, offline, its configuration.
    Backend& backend() { return backend_; }

    // Runs op on the worker under the call's faults. A non-empty `holds` names what a quit waits for (a
    // save's keys, say) until the result is handed out. apply updates the main loop's view before the task's
    // callbacks run.
    template <class T>
    Task<T> call(Call c, std::string holds, std::function<Outcome<T>(Backend&)> op,
                 std::function<void(MainState&, const Outcome<T>&)> apply = {}) {
        Task<T> task = detail::TaskAccess::make<T>();
        auto job = std::make_shared<Job>();
        job->holds = std::move(holds);
        job->run = [c, task, op = std::move(op), apply, main = main_](Backend& b, Job& j) -> Delivery {
            Outcome<T> out = b.run<T>(c, [&] { return op(b); });
            j.failed = !out.ok();
            // Moved, not copied, into the task: a result is handed out once, and apply only reads it.
            return [task, main, apply, out = std::move(out)]() mutable {
                if (apply) apply(*main, out);
                detail::TaskAccess::finish(task, std::move(out));
            };
        };
        job->cutOff = [task](const ServiceError& e) { detail::TaskAccess::finish(task, Outcome<T>(e)); };
        submit(std::move(job));
        return task;
    }

    // A save of the player's data. Queued saves hold their whole values, so a later save of the same keys
    // that comes while an earlier one still waits for the worker joins it: only the newest values are
    // written, and each task gets the answer its own save would have had.
    Task<Done> save(DataMap items);

    // Hands out an error without going to the worker, in its turn among the other results.
    template <class T>
    void fail(const Task<T>& task, ServiceError error) {
        auto job = std::make_shared<Job>();
        job->cutOff = [task](const ServiceError& e) { detail::TaskAccess::finish(task, Outcome<T>(e)); };
        job->ready = [task, error] { detail::TaskAccess::finish(task, Outcome<T>(error)); };
        submit(std::move(job));
    }

    // Runs on the worker with no result and no faults (signing out works offline too).
    void runQuietly(std::function<void(Backend&)> op);

    // Main loop, once a frame: hands out the results that are due.
    void deliver();
    // Main loop, outside the frames (before the first one, or at the quit): waits at most `seconds` for every
    // call made so far, handing each result out as it comes. True when none is left.
    bool settle(double seconds);
    // Ends the worker at once: calls still queued are cut off (their tasks fail), a call waiting for a store
    // locked by another process gives up, and what was finished is handed out. Later calls fail as "stopped".
    // Returns what a quit waited for and is not written, each name once.
    std::vector<std::string> stop();
    // Reads false once stopped: for answers that come back later (the consent prompt).
    std::shared_ptr<const bool> aliveFlag() const { return alive_; }

    // The signed-in event of the player-account service, on the main loop.
    static void raiseSignedIn(MainState& main);

private:
    using Delivery = std::function<void()>;
    struct SaveBatch;

    struct Job {
        enum class State { Queued, Running, Finished, CutOff };
        std::uint64_t due = 0;  // the frame whose start hands it out (headless)
        std::string holds;
        bool heldQuit = false;
        std::string mergeKey;  // saves: their keys; a later save of the same keys may join this one
        std::shared_ptr<SaveBatch> batch;
        // On the worker: does the call and returns what the main loop runs with its result.
        std::function<Delivery(Backend&, Job&)> run;
        // On the main loop, when the call was cut off before it ran.
        std::function<void(const ServiceError&)> cutOff;
        // Guarded by the core's mutex.
        State state = State::Queued;
        Delivery ready;  // set once Finished
        bool failed = false;
        std::vector<std::string> warnings;  // raised on the worker while the call ran
    };

    void submit(std::shared_ptr<Job> job);
    void runOnWorker(const std::shared_ptr<Job>& job);
    // On the main loop: the warnings the call raised, its result, and the end of the quit's wait for it.
    void handOut(Job& job);

    FrameClock frames_;
    bool realTime_;
    std::uint64_t answerFrames_;
    std::shared_ptr<MainState> main_ = std::make_shared<MainState>();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    std::mutex mutex_;
    std::condition_variable finished_;
    std::deque<std::shared_ptr<Job>> jobs_;  // every call not handed out yet, in the order made
    bool stopped_ = false;
    Job* running_ = nullptr;  // worker thread only: where warnings go

    Backend backend_;
    Worker worker_;  // last: it stops before the backend goes
};

}  // namespace engine::services
