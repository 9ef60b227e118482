#pragma once
// Which collider pairs overlap, step after step, in flat arrays: each detection pass lists the pairs it
// finds and looks each one up in the previous pass, first where the last one found was (passes find their
// pairs in much the same order), then by a hashed key. Per-slot lists, so that a collider leaving can end its
// own pairs at once, are linked only when one leaves. Nothing here allocates once the arrays have grown to
// the scene's size.

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
}

namespace engine::physics {

inline constexpr std::uint32_t kNoPair = UINT32_MAX;

struct Pair {
    std::uint64_t key = 0;
    std::uint32_t a = 0, b = 0;                          // the two slots, a < b
    std::uint32_t nextOfA = kNoPair, nextOfB = kNoPair;  // the next pair of slot a, of slot b
    Collider* ca = nullptr;  // the colliders in those slots when the pair was found
    Collider* cb = nullptr;
    bool trigger = false;
    bool alive = true;                      // false once one side left during the step
    bool fresh = true;                      // first step of this overlap
    bool toldA = false, toldB = false;      // enter was delivered to that side
    bool closedA = false, closedB = false;  // exit was delivered to that side
    bool seen = false;                      // found again by the pass that is running

    std::uint32_t other(std::uint32_t slot) const { return slot == a ? b : a; }
    bool& told(std::uint32_t slot) { return slot == a ? toldA : toldB; }
    bool& closed(std::uint32_t slot) { return slot == a ? closedA : closedB; }
    std::uint32_t next(std::uint32_t slot) const { return slot == a ? nextOfA : nextOfB; }
};

class PairSet {
public:
    void beginPass() {
        next_.clear();
        cursor_ = 0;
    }
    // An overlap found by the running pass; each pair at most once per pass.
    void found(std::uint32_t a, std::uint32_t b, bool trigger, Collider* ca, Collider* cb);
    // The running pass becomes the current set.
    void finishPass();
    // Links the current set's per-slot lists; firstOfSlot (one entry per slot) gets each slot's list head.
    void link(std::vector<std::uint32_t>& firstOfSlot);
    // After finishPass, until the next pass: the previous set, where the pairs alive and not seen have ended.
    const std::vector<Pair>& ended() const { return next_; }

    std::vector<Pair>& current() { return pairs_; }
    // Forgets every pair (no events).
    void clear();

private:
    std::uint32_t lookup(std::uint64_t key);
    void index();

    std::vector<Pair> pairs_;           // the current set, in the order it was found
    std::vector<Pair> next_;            // the running pass
    std::vector<std::uint32_t> table_;  // open addressing over pairs_: index + 1, 0 for empty
    std::uint32_t shift_ = 64;
    std::uint32_t cursor_ = 0;  // in pairs_: just after the last pair found again
};

}  // namespace engine::physics
