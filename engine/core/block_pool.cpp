#include "engine/core/block_pool.h"

#include <algorithm>
#include <array>
#include <new>

namespace engine::block_pool {
namespace {

// Classes of 64 bytes up to 4 KiB; larger blocks go to the heap and back. An empty class takes a slab of
// blocks at once, so that a new peak seldom reaches the heap and neighbours made together sit together.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 64;
constexpr std::size_t kSlab = 32 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClasses>& freeLists() {
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}

std::size_t classOf(std::size_t size) {
    return size ? (size + kClass - 1) / kClass : 1;
}

void refill(std::size_t c) {
    const std::size_t block = c * kClass;
    const std::size_t count = std::max<std::size_t>(1, kSlab / block);
    char* slab = static_cast<char*>(::operator new(block* count));
    auto& list = freeLists()[c];
    for (std::size_t i = count; i-- > 0;) {  // the lowest address is handed out first
        auto* b = reinterpret_cast<FreeBlock*>(slab + i * block);
        b->next = list;
        list = b;
    }
}

}  // namespace

void* allocate(std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= kClasses) return ::operator new(size);
    auto& lists = freeLists();
    if (!lists[c]) refill(c);
    FreeBlock* b = lists[c];
    lists[c] = b->next;
    return b;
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
