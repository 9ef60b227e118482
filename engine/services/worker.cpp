/*
 * Runs queued jobs one at a time, in the order pushed, on a single thread. After stop(), push()
 * refuses new jobs, but those already queued still run before the thread ends.
 */
#include "engine/services/worker.h"

namespace engine::services {

Worker::Worker() : thread_([this] { loop(); }) {}

Worker::~Worker() {
    stop();
}

bool Worker::push(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void Worker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // A thread cannot join itself, so a job may call stop() without waiting here; joinable() lets
    // a repeated stop() pass.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void Worker::loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Empty here means stopping, since the wait ends only for that or for a job.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run without the lock, so a long job does not block push().
        job();
    }
}

}  // namespace engine::services
