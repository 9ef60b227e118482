/*
 * Carries each overlap's state from one detection pass to the next. The current set must be linked
 * before beginPass; then each beginWalker marks that slot's old pairs, found matches new ones
 * against the marks, and finishPass swaps the sets.
 */
#include "engine/physics/pair_set.h"

#include <algorithm>
#include <bit>

namespace engine::physics {

void PairSet::beginWalker(std::uint32_t walker) {
    walker_ = walker;
    // A new number invalidates all older marks without clearing them; only a wrap to 0 needs the
    // fill.
    if (++walk_ == 0) {
        std::fill(marks_.begin(), marks_.end(), Mark{});
        walk_ = 1;
    }
    if (walker >= first_->size()) return;  // registered since the last pass: no pairs yet
    for (std::uint32_t i = (*first_)[walker]; i != kNoPair; i = next(i, walker))
        marks_[pairs_[i].other(walker)] = {walk_, i};
}

void PairSet::found(std::uint32_t a, std::uint32_t b, bool trigger, Collider* ca, Collider* cb) {
    Pair& p = next_.emplace_back();
    p.a = a;
    p.b = b;
    p.ca = ca;
    p.cb = cb;
    p.trigger = trigger;
    const std::uint32_t partner = a == walker_ ? b : a;
    if (partner >= marks_.size() || marks_[partner].walk != walk_) return;
    // An overlap that changed between trigger and collision ends as the one kind and begins as the other.
    Pair& old = pairs_[marks_[partner].pair];
    if (!old.alive || old.trigger != trigger) return;
    old.seen = true;
    p.fresh = false;
    p.toldA = old.toldA;
    p.toldB = old.toldB;
}

void PairSet::finishPass() {
    // Swapping keeps the previous set readable through ended().
    std::swap(pairs_, next_);
    first_ = nullptr;
}

void PairSet::link(std::vector<std::uint32_t>& firstOfSlot) {
    std::fill(firstOfSlot.begin(), firstOfSlot.end(), kNoPair);
    links_.resize(pairs_.size());
    for (std::uint32_t i = 0; i < pairs_.size(); ++i) {
        const Pair& p = pairs_[i];
        // Pairs are put at the head: with pairs 0 (1, 2) and 1 (1, 3), slot 1's list runs 1, then
        // 0.
        links_[i].ofA = firstOfSlot[p.a];
        firstOfSlot[p.a] = i;
        links_[i].ofB = firstOfSlot[p.b];
        firstOfSlot[p.b] = i;
    }
}

void PairSet::clear() {
    pairs_.clear();
    next_.clear();
}

}  // namespace engine::physics
