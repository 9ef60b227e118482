#include "engine/core/routine.h"

#include <exception>
#include <new>
#include <string>

#include "engine/core/block_pool.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"

namespace engine {

// Frames come from the block pool: a routine that restarts itself every few frames allocates nothing.
void* Routine::promise_type::operator new(std::size_t size) {
    return block_pool::allocate(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    block_pool::release(p, size);
}

void Routine::promise_type::unhandled_exception() noexcept {
    // A failing routine ends; the game goes on, as it does after a failing frame step.
    try {
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("routine failed: ") + e.what());
    } catch (...) {
        log::error("routine failed");
    }
}

bool RoutineHandle::done() const {
    return Scheduler::current().done(*this);
}

}  // namespace engine
