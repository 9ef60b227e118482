#include "engine/core/scheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// Sums of 1/60 drift below round numbers; half a microsecond of slack keeps "0.5 s" at 30 frames.
constexpr double kTimeSlack = 5e-7;
}  // namespace

Scheduler& Scheduler::current() {
    return World::current().scheduler();
}

Scheduler::~Scheduler() {
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].handle) slots_[i].handle.destroy();
}

std::uint32_t Scheduler::allocate(Component& owner, Name name, Routine::Handle h) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        // Room to free every slot, taken while the slots grow: a later release never reaches the heap.
        if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
    }
    Slot& s = slots_[index];
    s.handle = h;
    s.owner = &owner;
    s.name = name;
    s.wait = Wait::None;
    s.running = false;
    s.stopped = false;
    s.ownerPrev = 0;
    s.ownerNext = owner.routines_;
    if (owner.routines_) slots_[owner.routines_].ownerPrev = index;
    owner.routines_ = index;
    h.promise().slot = index;
    return index;
}

void Scheduler::release(std::uint32_t index) {
    Slot& s = slots_[index];
    Routine::Handle h = s.handle;
    s.handle = nullptr;
    if (s.ownerPrev)
        slots_[s.ownerPrev].ownerNext = s.ownerNext;
    else
        s.owner->routines_ = s.ownerNext;
    if (s.ownerNext) slots_[s.ownerNext].ownerPrev = s.ownerPrev;
    s.ownerPrev = s.ownerNext = 0;
    s.owner = nullptr;
    s.condition = nullptr;
    s.wait = Wait::None;
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(index);
    // Destroying the frame runs the destructors of its locals, which may stop other routines; the slot is
    // already free by then.
    if (h) h.destroy();
}

RoutineHandle Scheduler::start(Component& owner, Name name, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    std::uint32_t index = allocate(owner, name, h);
    RoutineHandle handle{index, slots_[index].generation};
    resume(index);
    return handle;
}

void Scheduler::resume(std::uint32_t index) {
    Routine::Handle h = slots_[index].handle;
    slots_[index].running = true;
    slots_[index].wait = Wait::None;
    h.resume();
    Slot& s = slots_[index];  // the vector may have grown meanwhile
    s.running = false;
    if (s.handle.done() || s.stopped) release(index);
}

void Scheduler::enqueue(std::uint32_t index, Wait wait) {
    Slot& s = slots_[index];
    s.wait = wait;
    s.beganFrame = time_.frameCount();
    if (!s.stopped) queue_.push_back({index, s.generation});
}

void Scheduler::suspendSeconds(std::uint32_t index, float seconds) {
    slots_[index].wakeTime = time_.frameTime() + seconds;
    enqueue(index, Wait::Seconds);
}

void Scheduler::suspendFrame(std::uint32_t index) {
    enqueue(index, Wait::Frame);
}

void Scheduler::suspendUntil(std::uint32_t index, std::function<bool()> condition) {
    slots_[index].condition = std::move(condition);
    enqueue(index, Wait::Until);
}

void Scheduler::suspendFor(std::uint32_t index, RoutineHandle other) {
    slots_[index].other = other;
    enqueue(index, Wait::Routine);
}

bool Scheduler::ready(std::uint32_t index) {
    const Slot& s = slots_[index];
    bool laterFrame = time_.frameCount() > s.beganFrame;
    switch (s.wait) {
        case Wait::Seconds:
            return laterFrame && time_.frameTime() + kTimeSlack >= s.wakeTime;
        case Wait::Frame:
            return laterFrame;
        case Wait::Until: {
            if (!laterFrame) return false;
            std::uint32_t generation = s.generation;
            std::function<bool()> condition = std::move(slots_[index].condition);
            bool met = condition();
            Slot& after = slots_[index];
            if (!met && after.generation == generation && after.wait == Wait::Until)
                after.condition = std::move(condition);
            return met;
        }
        case Wait::Routine:
            return done(s.other);
        case Wait::None:
            return false;
    }
    return false;
}

void Scheduler::resumeDue() {
    // Entries added while resuming land beyond `count` and wait for the next frame; the ones still waiting
    // are packed to the front, so the queue stays in the order the waits began.
    std::size_t count = queue_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Entry e = queue_[i];
        const Slot& s = slots_[e.slot];
        if (s.generation != e.generation || !s.handle || s.stopped || s.wait == Wait::None) continue;
        bool due;
        try {
            due = ready(e.slot);
        } catch (const std::exception& ex) {
            log::error(std::string("routine ") + slots_[e.slot].name.str() +
                       ": wait condition failed: " + ex.what());
            release(e.slot);
            continue;
        }
        // The condition may have stopped this routine or ended it (and its slot may be another's now).
        const Slot& now = slots_[e.slot];
        if (now.generation != e.generation || !now.handle || now.stopped) continue;
        if (due) {
            slots_[e.slot].condition = nullptr;
            resume(e.slot);
        } else {
            queue_[kept++] = e;
        }
    }
    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(kept),
                 queue_.begin() + static_cast<std::ptrdiff_t>(count));
    fireInvocations();
}

void Scheduler::stopMatching(Component& owner, const Name* name) {
    // Newest first, without a copy (this runs at every switch-off). Releasing destroys a frame whose
    // destructors may end more of the owner's routines, the next one included: then the walk starts over,
    // meeting only what is left (a running routine stays listed, marked to stop).
    std::uint32_t index = owner.routines_;
    while (index) {
        Slot& s = slots_[index];
        const std::uint32_t next = s.ownerNext;
        if (s.owner != &owner || (name && s.name != *name)) {
            index = next;
            continue;
        }
        if (s.running) {
            s.stopped = true;
            index = next;
            continue;
        }
        const std::uint32_t nextGeneration = next ? slots_[next].generation : 0;
        release(index);
        const bool nextStays =
            !next || (slots_[next].generation == nextGeneration && slots_[next].owner == &owner);
        index = nextStays ? next : owner.routines_;
    }
}

void Scheduler::stop(Component& owner, Name name) {
    stopMatching(owner, &name);
}

void Scheduler::stop(RoutineHandle h) {
    if (done(h)) return;
    Slot& s = slots_[h.index];
    if (s.running)
        s.stopped = true;
    else
        release(h.index);
}

void Scheduler::stopAll(Component& owner) {
    stopMatching(owner, nullptr);
}

bool Scheduler::isRunning(const Component& owner, Name name) const {
    for (std::uint32_t index = owner.routines_; index; index = slots_[index].ownerNext) {
        const Slot& s = slots_[index];
        if (s.name == name && !s.stopped) return true;
    }
    return false;
}

bool Scheduler::done(RoutineHandle h) const {
    if (h.index == 0 || h.index >= slots_.size()) return true;
    const Slot& s = slots_[h.index];
    return s.generation != h.generation || !s.handle || s.stopped;
}

void Scheduler::invoke(Component& owner, Name method, float delay, float period, bool repeating) {
    invocations_.push_back({owner.handleId(), &owner, method, time_.frameTime() + delay, period, repeating,
                            time_.frameCount(), false});
}

void Scheduler::cancelInvoke(const Component& owner, Name method) {
    for (auto& inv : invocations_)
        if (inv.owner == owner.handleId() && inv.method == method) inv.cancelled = true;
}

void Scheduler::cancelInvokeAll(const Component& owner) {
    for (auto& inv : invocations_)
        if (inv.owner == owner.handleId()) inv.cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, Name method) const {
    return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
        return !inv.cancelled && inv.owner == owner.handleId() && inv.method == method;
    });
}

void Scheduler::fireInvocations() {
    if (invocations_.empty()) return;
    double now = time_.frameTime() + kTimeSlack;
    std::size_t count = invocations_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Invocation& inv = invocations_[i];
        if (inv.cancelled) continue;
        Component* c = HandleTable::instance().component(inv.owner);
        if (!c) {
            inv.cancelled = true;  // its component is gone: dropped
            continue;
        }
        if (inv.beganFrame >= time_.frameCount() || inv.due > now) continue;
        bool active = c->object().activeInHierarchy();
        Name method = inv.method;
        if (inv.repeating) {
            inv.due += std::max(inv.period, 0.0f);
            if (inv.due <= time_.frameTime())
                inv.due = time_.frameTime() + std::max(inv.period, Time::kFrameStep);
        } else {
            inv.cancelled = true;
        }
        // A switched-off object misses its calls: a one-shot is dropped, a repeating one keeps its schedule.
        if (!active) continue;
        if (!c->callMethod(method))
            log::warning("delayed call: " + c->classInfo().name + " has no method \"" + method.str() + "\"");
        // The call may have scheduled more: the vector may have moved, so nothing held across it.
    }
    std::erase_if(invocations_, [](const Invocation& inv) { return inv.cancelled; });
}

namespace detail {
void suspendSeconds(Routine::Handle h, float t) {
    Scheduler::current().suspendSeconds(h.promise().slot, t);
}
void suspendFrame(Routine::Handle h) {
    Scheduler::current().suspendFrame(h.promise().slot);
}
void suspendUntil(Routine::Handle h, std::function<bool()> c) {
    Scheduler::current().suspendUntil(h.promise().slot, std::move(c));
}
void suspendFor(Routine::Handle h, RoutineHandle other) {
    Scheduler::current().suspendFor(h.promise().slot, other);
}
}  // namespace detail

}  // namespace engine
