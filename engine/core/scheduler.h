#pragma once
// Runs timed routines and delayed calls. Routines wait in one queue in the order they began waiting, and are
// resumed in that order once a frame (loop step 6).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/names.h"
#include "engine/core/routine.h"

namespace engine {

class Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle start(Component& owner, Name name, Routine routine);
    void stop(Component& owner, Name name);
    void stop(RoutineHandle handle);
    void stopAll(Component& owner);
    bool isRunning(const Component& owner, Name name) const;
    bool done(RoutineHandle h) const;
    std::size_t runningCount() const { return slots_.size() - free_.size() - 1; }

    // Step 6: resumes every routine whose wait is over, then fires the delayed calls that are due.
    void resumeDue();

    void invoke(Component& owner, Name method, float delay, float period, bool repeating);
    void cancelInvoke(const Component& owner, Name method);
    void cancelInvokeAll(const Component& owner);
    bool isInvoking(const Component& owner, Name method) const;

    // Called by the awaitables.
    void suspendSeconds(std::uint32_t slot, float seconds);
    void suspendFrame(std::uint32_t slot);
    void suspendUntil(std::uint32_t slot, std::function<bool()> condition);
    void suspendFor(std::uint32_t slot, RoutineHandle other);

    static Scheduler& current();

private:
    enum class Wait : std::uint8_t { None, Seconds, Frame, Until, Routine };

    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        Name name;
        std::uint32_t generation = 1;
        // The owner's running routines, newest first, through their slots (0 ends the list).
        std::uint32_t ownerPrev = 0, ownerNext = 0;
        Wait wait = Wait::None;
        bool running = false;  // on the call stack right now
        bool stopped = false;  // end at the next suspension, never resume
        double wakeTime = 0;
        std::uint64_t beganFrame = 0;
        std::function<bool()> condition;
        RoutineHandle other;
    };

    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    struct Invocation {
        Id owner;
        Component* component;
        Name method;
        double due;
        float period;
        bool repeating;
        std::uint64_t beganFrame;
        bool cancelled;
    };

    std::uint32_t allocate(Component& owner, Name name, Routine::Handle h);
    void stopMatching(Component& owner, const Name* name);
    void release(std::uint32_t slot);
    void resume(std::uint32_t slot);
    void enqueue(std::uint32_t slot, Wait wait);
    // Whether the routine in slot `index` may go on. A wait-until condition is user code: it may start
    // routines (growing `slots_`) or stop this one, so it runs from a local copy and nothing of the slot is
    // held across the call.
    bool ready(std::uint32_t index);
    void fireInvocations();

    const Time& time_;
    std::vector<Slot> slots_{Slot{}};
    std::vector<std::uint32_t> free_;
    std::vector<Entry> queue_;
    std::vector<Invocation> invocations_;
};

}  // namespace engine
