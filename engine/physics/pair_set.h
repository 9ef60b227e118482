#pragma once
// Which collider pairs overlap, step after step, in flat arrays: each detection pass lists the pairs it
// finds and looks each one up in the previous pass. A pass finds a shape's pairs in one run (the shape
// walking the grid); before the run, that shape's pairs of the previous pass are marked on their partners
// through the per-slot lists, so each lookup is one read. The lists also let a collider leaving end its
// own pairs at once. Nothing here allocates once the arrays have grown to the scene's size.

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
}

namespace engine::physics {

inline constexpr std::uint32_t kNoPair = UINT32_MAX;

// 32 bytes, the per-slot links kept apart: the pass and the delivery read fewer cache lines a pair.
struct Pair {
    std::uint32_t a = 0, b = 0;  // the two slots, a < b
    Collider* ca = nullptr;      // the colliders in those slots when the pair was found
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
};
static_assert(sizeof(Pair) == 32);

class PairSet {
public:
    // firstOfSlot holds the current set's lists (see link) until the pass finishes.
    void beginPass(const std::vector<std::uint32_t>& firstOfSlot) {
        next_.clear();
        first_ = &firstOfSlot;
        if (marks_.size() < firstOfSlot.size()) marks_.resize(firstOfSlot.size());
    }
    // The pairs found next, up to the next walker, are the walker's.
    void beginWalker(std::uint32_t walker);
    // An overlap of the walker found by the running pass; each pair at most once per pass.
    void found(std::uint32_t a, std::uint32_t b, bool trigger, Collider* ca, Collider* cb);
    // The running pass becomes the current set.
    void finishPass();
    // Links the current set's per-slot lists; firstOfSlot (one entry per slot) gets each slot's list head.
    void link(std::vector<std::uint32_t>& firstOfSlot);
    // The current set's pair after pair in slot's list (valid after link).
    std::uint32_t next(std::uint32_t pair, std::uint32_t slot) const {
        const Links& l = links_[pair];
        return slot == pairs_[pair].a ? l.ofA : l.ofB;
    }
    // After finishPass, until the next pass: the previous set, where the pairs alive and not seen have ended.
    const std::vector<Pair>& ended() const { return next_; }

    std::vector<Pair>& current() { return pairs_; }
    // Forgets every pair (no events).
    void clear();

private:
    // Per slot: the current set's pair with the running walker, valid when walk is the walker's number.
    struct Mark {
        std::uint32_t walk = 0, pair = 0;
    };

    // Per pair of the current set: the next pair of slot a, of slot b.
    struct Links {
        std::uint32_t ofA = kNoPair, ofB = kNoPair;
    };

    std::vector<Pair> pairs_;  // the current set, in the order it was found
    std::vector<Links> links_;
    std::vector<Pair> next_;  // the running pass
    const std::vector<std::uint32_t>* first_ = nullptr;
    std::vector<Mark> marks_;
    std::uint32_t walker_ = kNoPair;
    std::uint32_t walk_ = 0;  // the running walker's number
};

}  // namespace engine::physics
