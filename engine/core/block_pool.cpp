#include "engine/core/block_pool.h"

#include <algorithm>
#include <array>
#include <new>

#include <sys/mman.h>

namespace engine::block_pool {
namespace {

// Classes of 64 bytes up to 4 KiB; larger blocks go to the heap and back. An empty class takes a slab of
// blocks at once, so that a new peak seldom reaches the heap and neighbours made together sit together.
// Slabs start on a cache line, so every block does: the fields a frame reads first share one line.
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

// Slabs are cut from large regions, never handed back: a few thousand bullets scattered over them stay within
// a few pages that the system can map large, where small pages would each need their own translation.
constexpr std::size_t kRegion = 2 * 1024 * 1024;

char* newSlab(std::size_t bytes) {
    static char* region = nullptr;
    static std::size_t used = kRegion;
    if (used + bytes > kRegion) {
        region = static_cast<char*>(::operator new (kRegion, std::align_val_t{kRegion}));
#ifdef MADV_HUGEPAGE
        madvise(region, kRegion, MADV_HUGEPAGE);
#endif
        used = 0;
    }
    char* slab = region + used;
    used += bytes;
    return slab;
}

void refill(std::size_t c) {
    const std::size_t block = c * kClass;
    const std::size_t count = std::max<std::size_t>(1, kSlab / block);
    char* slab = newSlab(block * count);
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
