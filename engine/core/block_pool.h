#pragma once
// Blocks of memory by size class, kept for reuse once freed: what the game makes and destroys over and over
// (routine frames, objects, components and their small lists) stops reaching the heap once the most it ever
// held at once has been reached.
// Main thread only, like everything the world owns.

#include <cstddef>
#include <vector>

namespace engine::block_pool {

void* allocate(std::size_t size);
// `size` is the one the block was allocated with.
void release(void* p, std::size_t size) noexcept;

}  // namespace engine::block_pool

namespace engine {

// A standard allocator over the pool, for the small lists that come and go with what holds them.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(block_pool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { block_pool::release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

template <class T>
using PooledVector = std::vector<T, PoolAllocator<T>>;

}  // namespace engine
