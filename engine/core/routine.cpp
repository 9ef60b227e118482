#include "engine/core/routine.h"

#include <array>
#include <exception>
#include <new>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"

namespace engine {
namespace {

// Coroutine frames by size class of 64 bytes up to 4 KiB; larger ones go to the heap. Routines run on the
// main thread only, so the lists need no lock.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 64;

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClasses>& freeLists() {
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}

std::size_t classOf(std::size_t size) {
    return (size + kClass - 1) / kClass;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = classOf(size);
    if (c >= kClasses) return ::operator new(size);
    auto& lists = freeLists();
    if (FreeBlock* b = lists[c]) {
        lists[c] = b->next;
        return b;
    }
    return ::operator new(c* kClass);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    std::size_t c = classOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto& lists = freeLists();
    auto* b = static_cast<FreeBlock*>(p);
    b->next = lists[c];
    lists[c] = b;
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
