/*
 * Hands out and takes back handle slots, keeping freed ones in a list threaded through nextFree,
 * last freed first. Removal raises the generation, so older ids stop matching.
 */
#include "engine/core/handle.h"

namespace engine {

Id HandleTable::add(Object* o, Component* c) {
    std::uint32_t index;
    // Index 0 marks the list's end, as slot 0 is never freed.
    if (freeHead_ != 0) {
        index = freeHead_;
        freeHead_ = slots_[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.object = o;
    s.component = c;
    s.nextFree = 0;
    return Id{index, s.generation};
}

void HandleTable::remove(Id id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    s.component = nullptr;
    // Skip 0 on wrap-around: it means "none".
    if (++s.generation == 0) s.generation = 1;
    s.nextFree = freeHead_;
    freeHead_ = id.index;
}

}  // namespace engine
