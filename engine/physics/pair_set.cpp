#include "engine/physics/pair_set.h"

#include <algorithm>
#include <bit>

namespace engine::physics {
namespace {

std::uint64_t keyOf(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t(a) << 32) | b;
}

}  // namespace

std::uint32_t PairSet::lookup(std::uint64_t key) {
    // A key is in a set at most once, so the cursor only saves the hashing.
    if (cursor_ < pairs_.size() && pairs_[cursor_].key == key) return cursor_++;
    if (table_.empty()) return kNoPair;
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = (key * 0x9E3779B97F4A7C15ull) >> shift_;; i = (i + 1) & mask) {
        std::uint32_t v = table_[i];
        if (v == 0) return kNoPair;
        if (pairs_[v - 1].key == key) {
            cursor_ = v;
            return v - 1;
        }
    }
}

void PairSet::found(std::uint32_t a, std::uint32_t b, bool trigger, Collider* ca, Collider* cb) {
    Pair p;
    p.key = keyOf(a, b);
    p.a = a;
    p.b = b;
    p.ca = ca;
    p.cb = cb;
    p.trigger = trigger;
    std::uint32_t i = lookup(p.key);
    // An overlap that changed between trigger and collision ends as the one kind and begins as the other.
    if (i != kNoPair && pairs_[i].alive && pairs_[i].trigger == trigger) {
        Pair& old = pairs_[i];
        old.seen = true;
        p.fresh = false;
        p.toldA = old.toldA;
        p.toldB = old.toldB;
    }
    next_.push_back(p);
}

void PairSet::finishPass() {
    std::swap(pairs_, next_);
    index();
}

void PairSet::link(std::vector<std::uint32_t>& firstOfSlot) {
    std::fill(firstOfSlot.begin(), firstOfSlot.end(), kNoPair);
    for (std::uint32_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        p.nextOfA = firstOfSlot[p.a];
        firstOfSlot[p.a] = i;
        p.nextOfB = firstOfSlot[p.b];
        firstOfSlot[p.b] = i;
    }
}

void PairSet::index() {
    std::size_t want = std::bit_ceil(std::max<std::size_t>(64, pairs_.size() * 2));
    if (table_.size() < want) {
        table_.resize(want);
        shift_ = 64 - static_cast<std::uint32_t>(std::countr_zero(want));
    }
    std::fill(table_.begin(), table_.end(), 0);
    const std::size_t mask = table_.size() - 1;
    for (std::uint32_t n = 0; n < pairs_.size(); ++n) {
        std::size_t i = (pairs_[n].key * 0x9E3779B97F4A7C15ull) >> shift_;
        while (table_[i] != 0)
            i = (i + 1) & mask;
        table_[i] = n + 1;
    }
}

void PairSet::clear() {
    pairs_.clear();
    next_.clear();
    std::fill(table_.begin(), table_.end(), 0);
}

}  // namespace engine::physics
