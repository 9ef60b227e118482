/*
 * Runs backend calls on a worker thread and hands their results out in the order of the calls.
 * submit puts a job into jobs_ and onto the worker; runOnWorker runs it and leaves a closure with
 * the result; deliver, settle or stop takes jobs from the front and runs that closure on its own
 * caller's thread. The mutex guards the queue and the job states, and is released while a job runs
 * or its result is handed out. After stop, new jobs are answered with an error.
 */
#include "engine/services/core.h"

#include <algorithm>
#include <chrono>

#include "engine/core/log.h"

namespace engine::services {

// Saves of the same keys that were queued one right after the other, oldest first.
struct Core::SaveBatch {
    struct Save {
        DataMap items;
        Task<Done> task;
    };
    std::vector<Save> saves;
};

Core::Core(FrameClock frames, ServiceSettings settings)
    : frames_(std::move(frames)),
      realTime_(settings.realTime),
      answerFrames_(settings.answerFrames),
      backend_(std::move(settings)) {
    // Warnings of a call go out with its result, in the frame the result is handed out.
    backend_.setWarningSink([this](const std::string& text) {
        // running_ is set only while a job runs; a warning raised at another time has no result to
        // travel with and is logged at once.
        if (running_)
            running_->warnings.push_back(text);
        else
            log::warning(text);
    });
}

Core::~Core() {
    stop();
}

// A job with a non-empty holds text keeps the application from quitting until handOut releases it,
// so each job must be handed out exactly once.
void Core::submit(std::shared_ptr<Job> job) {
    job->due = frames_() + answerFrames_;
    if (!job->holds.empty()) {
        application::beginPendingWork();
        job->heldQuit = true;
    }
    bool toWorker = static_cast<bool>(job->run);
    {
        std::lock_guard lock(mutex_);
        // After a stop the job still enters the queue, already finished, so its caller gets the
        // error through the usual delivery and not from within the call.
        if (toWorker && stopped_) {
            toWorker = false;
            job->ready = [cut = job->cutOff] { cut(otherError("the online services are stopped")); };
        }
        if (!toWorker) job->state = Job::State::Finished;
        jobs_.push_back(job);
    }
    if (toWorker) worker_.push([this, job] { runOnWorker(job); });
}

// Joins the last queued job if that is a save of the same keys which has not started; otherwise
// queues a new one. Saves of a, a give one job, but a, b, a give three, as only the last job is
// looked at and the order of writes is kept. A joined save shares the earlier job's due frame and
// its hold on quitting.
Task<Done> Core::save(DataMap items) {
    Task<Done> task = detail::TaskAccess::make<Done>();
    std::string keys;
    for (const auto& [key, value] : items)
        keys += (keys.empty() ? "" : ", ") + key;
    {
        std::lock_guard lock(mutex_);
        if (!stopped_ && !keys.empty() && !jobs_.empty() && jobs_.back()->state == Job::State::Queued &&
            jobs_.back()->mergeKey == keys) {
            jobs_.back()->batch->saves.push_back({std::move(items), task});
            return task;
        }
    }
    auto job = std::make_shared<Job>();
    job->holds = keys;
    job->mergeKey = keys;
    job->batch = std::make_shared<SaveBatch>();
    job->batch->saves.push_back({std::move(items), task});
    job->run = [](Backend& b, Job& j) -> Delivery {
        // Running: no save joins any more, so the list is the worker's alone.
        const auto& saves = j.batch->saves;
        std::vector<std::optional<ServiceError>> refused(saves.size());
        Outcome<Done> written = b.run<Done>(Call::CloudSave, [&]() -> Outcome<Done> {
            // Each save is checked on its own, as it would have been alone; the newest good one is written.
            std::optional<Backend::SaveRows> newest;
            for (std::size_t i = 0; i < saves.size(); ++i) {
                Outcome<Backend::SaveRows> rows = b.prepareSave(saves[i].items);
                if (rows.ok())
                    newest = std::move(rows.value());
                else
                    refused[i] = rows.error();
            }
            // Older good saves need no write, since the newest has the same keys and would replace
            // them. If the second of three saves is refused, the third is written, the first and
            // third get the result of that write, and the second gets its own error. If all are
            // refused, nothing is written.
            return newest ? b.writeSave(*newest) : Outcome<Done>(Done{});
        });
        // stop() reads this flag to report keys whose save did not succeed.
        j.failed = !written.ok() || std::any_of(refused.begin(), refused.end(), [](auto& r) { return r; });
        return [batch = j.batch, refused = std::move(refused), written = std::move(written)] {
            for (std::size_t i = 0; i < batch->saves.size(); ++i)
                detail::TaskAccess::finish(batch->saves[i].task,
                                           refused[i] ? Outcome<Done>(*refused[i]) : written);
        };
    };
    job->cutOff = [batch = job->batch](const ServiceError& e) {
        for (const auto& s : batch->saves)
            detail::TaskAccess::finish(s.task, Outcome<Done>(e));
    };
    submit(std::move(job));
    return task;
}

// For work nobody waits on: there is no Task, and an exception becomes a logged error when the job
// is handed out. The job has no holds text, so it does not delay a quit.
void Core::runQuietly(std::function<void(Backend&)> op) {
    auto job = std::make_shared<Job>();
    job->run = [op = std::move(op)](Backend& b, Job&) -> Delivery {
        try {
            op(b);
        } catch (const std::exception& e) {
            return [text = std::string("online services: ") + e.what()] { log::error(text); };
        }
        return {};
    };
    job->cutOff = [](const ServiceError&) {};
    submit(std::move(job));
}

void Core::runOnWorker(const std::shared_ptr<Job>& job) {
    {
        std::lock_guard lock(mutex_);
        if (job->state != Job::State::Queued) return;  // cut off by a stop
        job->state = Job::State::Running;
    }
    running_ = job.get();
    Delivery ready;
    try {
        ready = job->run(backend_, *job);
    } catch (const std::exception& e) {
        job->failed = true;
        // The cutOff closure answers the call's tasks with the error, so an exception does not
        // leave a caller waiting.
        ready = [cut = job->cutOff, e = otherError(e.what())] { cut(e); };
    }
    running_ = nullptr;
    {
        std::lock_guard lock(mutex_);
        // The result and the Finished state are set under one lock, so a thread that sees Finished
        // also sees the complete result and its warnings.
        job->ready = std::move(ready);
        job->state = Job::State::Finished;
    }
    finished_.notify_all();
}

void Core::handOut(Job& job) {
    for (const std::string& w : job.warnings)
        log::warning(w);
    if (job.ready) {
        // An exception from a callback is caught here so that endPendingWork below is still
        // reached; otherwise the application would go on waiting for this job.
        try {
            job.ready();
        } catch (const std::exception& e) {
            log::error(std::string("online services: handing out a result failed: ") + e.what());
        }
    }
    if (job.heldQuit) application::endPendingWork();
}

// Only the front job is looked at, so a finished job waits behind an unfinished one. In real time
// an unfinished front job ends the round. Otherwise a due job is waited for, which ties its answer
// to a frame and not to the worker's speed: submitted in frame 100 with answerFrames_ 2, it goes
// out in frame 102.
void Core::deliver() {
    const std::uint64_t now = frames_();
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            if (jobs_.empty()) return;
            job = jobs_.front();
            auto finished = [&job] { return job->state == Job::State::Finished; };
            if (realTime_) {
                if (!finished()) return;
            } else {
                if (job->due > now) return;
                finished_.wait(lock, finished);
            }
            jobs_.pop_front();
        }
        // Outside the lock: a callback may make new calls.
        handOut(*job);
    }
}

// Hands out jobs until the queue is empty, without regard to their due frames. All jobs share one
// deadline, including those that callbacks add meanwhile. Returns false if the time runs out
// first; the unfinished job then stays queued.
bool Core::settle(double seconds) {
    auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(std::max(seconds, 0.0)));
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            if (jobs_.empty()) return true;
            job = jobs_.front();
            if (!finished_.wait_until(lock, deadline, [&job] { return job->state == Job::State::Finished; }))
                return false;
            jobs_.pop_front();
        }
        handOut(*job);
    }
}

// Ends the service and returns what was left unwritten. Queued jobs are marked cut off before the
// worker is stopped, so it skips them. A second call finds the queue empty and returns nothing.
std::vector<std::string> Core::stop() {
    *alive_ = false;
    std::vector<std::shared_ptr<Job>> running;
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        for (const auto& j : jobs_) {
            if (j->state == Job::State::Queued) j->state = Job::State::CutOff;
            // Remembered so that only saves that failed during the stop are reported, not those
            // that had already failed before it.
            if (j->state == Job::State::Running) running.push_back(j);
        }
    }
    backend_.giveUpWaiting();
    worker_.stop();  // the cut-off calls are skipped; the one running ends soon

    std::vector<std::string> unwritten;
    auto note = [&unwritten](const std::string& name) {
        // Jobs without a holds text have nothing to report, and a name is listed once.
        if (!name.empty() && std::find(unwritten.begin(), unwritten.end(), name) == unwritten.end())
            unwritten.push_back(name);
    };
    // The lock is released for each handOut because a callback may submit again; such a job
    // arrives already finished and is drained by this loop too.
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::lock_guard lock(mutex_);
            if (jobs_.empty()) break;
            job = jobs_.front();
            jobs_.pop_front();
        }
        if (job->state == Job::State::CutOff) {
            note(job->holds);
            job->ready = [cut = job->cutOff] {
                cut(otherError("cut off: the online services stopped first"));
            };
        } else if (job->failed && std::find(running.begin(), running.end(), job) != running.end()) {
            note(job->holds);
        }
        handOut(*job);
    }
    return unwritten;
}

void Core::raiseSignedIn(MainState& main) {
    // A copy: a handler may add or remove handlers. One whose component is gone is dropped.
    std::vector<MainState::Handler> handlers = main.signedInHandlers;
    std::erase_if(main.signedInHandlers, [](const MainState::Handler& h) { return h.owned && !h.owner; });
    for (const auto& h : handlers) {
        // Checked again before each call, because an earlier handler may have removed this one or
        // ended its owner. Handlers added meanwhile are not in the copy and wait for the next
        // sign-in.
        bool registered = std::any_of(main.signedInHandlers.begin(), main.signedInHandlers.end(),
                                      [&](const MainState::Handler& r) { return r.id == h.id; });
        if (!registered || (h.owned && !h.owner)) continue;
        // One failing handler does not keep the rest from being called.
        try {
            h.fn();
        } catch (const std::exception& e) {
            log::error(std::string("signed-in handler failed: ") + e.what());
        }
    }
}

}  // namespace engine::services
