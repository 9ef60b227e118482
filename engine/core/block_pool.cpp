#include "engine/core/block_pool.h"

#include <array>
#include <new>

namespace engine::block_pool {
namespace {

// Classes of 64 bytes up to 4 KiB; larger blocks go to the heap and back.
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

void* allocate(std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= kClasses) return ::operator new(size);
    auto& lists = freeLists();
    if (FreeBlock* b = lists[c]) {
        lists[c] = b->next;
        return b;
    }
    return ::operator new(c* kClass);
}

void release(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t c = classOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto& lists = freeLists();
    auto* b = static_cast<FreeBlock*>(p);
    b->next = lists[c];
    lists[c] = b;
}

}  // namespace engine::block_pool
