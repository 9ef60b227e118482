#pragma once
// One thread that runs jobs in the order they were given.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::services {

class Worker {
public:
    Worker();
    // Runs what is queued, then ends the thread.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // False once stopping: the job is not taken.
    bool push(std::function<void()> job);
    // Runs every queued job, then ends the thread. Later pushes are refused.
    void stop();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine::services
