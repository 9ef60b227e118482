// Registration, the bodies' motion and the physics step's contacts.
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/world.h"

namespace engine {

using physics::kNoPair;
using physics::Pair;

PhysicsSystem::PhysicsSystem(World& world, PhysicsSettings settings) : world_(world), settings_(settings) {
    grid_.setCellSize(settings_.cellSize);
}

PhysicsSystem::PhysicsSystem(World& world) : PhysicsSystem(world, PhysicsSettings::load(world.content())) {}

PhysicsSystem::~PhysicsSystem() {
    // The world frees its objects first; anything still registered must not call back into a gone system.
    for (Proxy& p : proxies_)
        if (p.collider) p.collider->system_ = nullptr;
    for (Body* b : bodies_)
        b->system_ = nullptr;
}

PhysicsSystem& PhysicsSystem::of(World& world) {
    if (auto* s = world.system<PhysicsSystem>()) return *s;
    return world.emplaceSystem<PhysicsSystem>(world);
}

// --- registration ---

void PhysicsSystem::add(Collider& c) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        // The lowest free slot: which slot a collider gets, and so the order of its contacts, does not hang
        // on the order things were destroyed in.
        std::pop_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>{});
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
        boxes_.emplace_back();
        cells_.emplace_back();
        placed_.emplace_back();
        poseOf_.push_back(0);
        receiving_.push_back(nullptr);
        receivers_.emplace_back();
        moreReceivers_.emplace_back();
        callbacks_.push_back(0);
        stamps_.push_back(0);
        firstPair_.push_back(kNoPair);
        // The lists of slots grow with the slots, not at some later step that happens to fill them.
        if (pending_.capacity() < proxies_.capacity()) {
            pending_.reserve(proxies_.capacity());
            for (int l = 0; l < kLayerCount; ++l) {
                gridMembers_[l].reserve(proxies_.capacity());
                largeMembers_[l].reserve(proxies_.capacity());
            }
        }
    }
    c.system_ = this;
    c.slot_ = slot;
    c.body_ = bodyFor(c.object());
    proxies_[slot] = Proxy{&c, &c.object()};
    placed_[slot].body = c.body_;
    placed_[slot].collider = &c;
    firstPair_[slot] = kNoPair;
    receiving_[slot] = c.object().destroyRequested() ? nullptr : &c;
    collectReceivers(slot);
    refile_ = true;
    // Placed now, so queries see it before the next step.
    if (place(slot, poseOf(slot))) {
        proxies_[slot].placement = Placement::Pending;
        pending_.push_back(slot);
    }
}

void PhysicsSystem::collectReceivers(std::uint32_t slot) {
    Receivers& r = receivers_[slot];
    std::vector<Receiver>& more = moreReceivers_[slot];
    r = {};
    more.clear();
    std::uint8_t all = 0;
    for (const auto& c : proxies_[slot].owner->components())
        if (const std::uint8_t callbacks = c->classInfo().contactCallbacks) {
            if (r.first)
                more.push_back({c.get(), callbacks});
            else
                r.first = c.get(), r.firstCallbacks = callbacks;
            all |= callbacks;
        }
    r.more = !more.empty();
    callbacks_[slot] = all;
}

void PhysicsSystem::componentsChanged(Object& o) {
    for (const auto& c : o.components()) {
        auto* col = dynamic_cast<Collider*>(c.get());
        if (!col || col->system_ != this || receivers_[col->slot_].stale) continue;
        receivers_[col->slot_].stale = true;
        staleReceivers_.push_back(col->slot_);
    }
}

void PhysicsSystem::destroyRequested(Object& o) {
    for (const auto& c : o.components())
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->system_ == this)
            receiving_[col->slot_] = nullptr;
}

void PhysicsSystem::remove(Collider& c, bool silent) {
    const std::uint32_t slot = c.slot_;
    c.system_ = nullptr;
    c.slot_ = UINT32_MAX;
    if (proxies_[slot].placement == Placement::Pending) std::erase(pending_, slot);
    proxies_[slot] = Proxy{};
    receiving_[slot] = nullptr;
    placed_[slot] = {};
    refile_ = true;

    if (!pairsLinked_) {
        pairs_.link(firstPair_);
        pairsLinked_ = true;
    }
    // End its overlaps now: exit to each side that heard enter. A side still waiting for this step's enter
    // gets it, and the exit after it, from the step's own delivery. Callbacks may switch off more colliders,
    // which only marks pairs dead; the pair list itself does not change until the next step.
    for (std::uint32_t i = firstPair_[slot]; i != kNoPair; i = pairs_.next(i, slot)) {
        Pair& p = pairs_.current()[i];
        if (!p.alive) continue;
        p.alive = false;
        if (silent) continue;
        const std::uint32_t o = p.other(slot);
        Collider* other = o == p.a ? p.ca : p.cb;
        const bool trigger = p.trigger;
        if (p.told(o) && !p.closed(o)) {
            p.closed(o) = true;
            deliver(*other, c, trigger, Phase::Exit, kNoPair, 0, false);
        }
        Pair& q = pairs_.current()[i];
        if (q.told(slot) && !q.closed(slot)) {
            q.closed(slot) = true;
            deliver(c, *other, trigger, Phase::Exit, kNoPair, 0, false);
        }
    }
    firstPair_[slot] = kNoPair;
    freeSlots_.push_back(slot);
    std::push_heap(freeSlots_.begin(), freeSlots_.end(), std::greater<>{});
    c.body_ = nullptr;
}

void PhysicsSystem::add(Body& b) {
    b.system_ = this;
    b.index_ = static_cast<std::uint32_t>(bodies_.size());
    bodies_.push_back(&b);
    relinkBelow(b.object());
}

void PhysicsSystem::remove(Body& b) {
    Body* last = bodies_.back();
    bodies_[b.index_] = last;
    last->index_ = b.index_;
    bodies_.pop_back();
    b.system_ = nullptr;
    b.index_ = UINT32_MAX;
}

Body* PhysicsSystem::bodyFor(const Object& o) {
    for (const Object* x = &o; x; x = x->parent())
        for (const auto& c : x->components())
            if (auto* b = dynamic_cast<Body*>(c.get()); b && b->system_) return b;
    return nullptr;
}

void PhysicsSystem::relinkBelow(Object& o) {
    for (const auto& c : o.components()) {
        auto* col = dynamic_cast<Collider*>(c.get());
        if (!col || col->system_ != this) continue;
        col->body_ = bodyFor(col->object());
        placed_[col->slot_].body = col->body_;
        poseOf_[col->slot_] = UINT64_MAX;  // new ancestors: placed again at the next sync
    }
    for (Object* child : o.children())
        relinkBelow(*child);
}

// --- motion ---

void PhysicsSystem::physicsMove(float step) {
    for (Body* b : bodies_)
        b->advance(step, settings_.gravity);
}

// --- placing shapes ---

inline bool PhysicsSystem::place(std::uint32_t slot, std::uint64_t pose) {
    Proxy& p = proxies_[slot];
    Collider& c = *p.collider;
    p.layer = p.owner->layer();
    p.trigger = c.trigger;
    p.placement = Placement::Nowhere;
    Placed& placed = placed_[slot];
    placed.trigger = c.trigger;
    poseOf_[slot] = pose;
    if (!c.placeInWorld(placed.shape, points_)) return false;
    const Collider::WorldShape& s = placed.shape;
    const physics::Aabb box = s.count ? physics::boundsOf(view(slot))
                                      : physics::Aabb{{s.center.x - s.radius, s.center.y - s.radius},
                                                      {s.center.x + s.radius, s.center.y + s.radius}};
    boxes_[slot] = box;
    cells_[slot] = grid_.cellOf(box);
    p.large = !grid_.fits(box);
    // x - x is 0 for a number and NaN for an infinity or a NaN: one test for all four, without branches.
    return (box.min.x - box.min.x) + (box.min.y - box.min.y) + (box.max.x - box.max.x) +
               (box.max.y - box.max.y) ==
           0;
}

inline std::uint64_t PhysicsSystem::poseOf(std::uint32_t slot) const {
    return proxies_[slot].owner->transform().poseVersion();
}

inline bool PhysicsSystem::moved(std::uint32_t slot, std::uint64_t pose) const {
    const Proxy& p = proxies_[slot];
    const Collider& c = *p.collider;
    return poseOf_[slot] != pose || p.layer != p.owner->layer() || p.trigger != c.trigger || c.shapeChanged();
}

void PhysicsSystem::compactPoints() {
    std::vector<Vec2>& kept = pointsScratch_;  // the two arrays trade places, keeping their room
    kept.clear();
    for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot) {
        Collider::WorldShape& s = placed_[slot].shape;
        if (!proxies_[slot].collider || s.count == 0) continue;
        const auto first = static_cast<std::uint32_t>(kept.size());
        kept.insert(kept.end(), points_.begin() + s.first, points_.begin() + s.first + s.count);
        s.first = first;
    }
    points_.swap(kept);
    pointsCompacted_ = points_.size();
}

void PhysicsSystem::sync() {
    for (std::uint32_t slot : staleReceivers_)
        if (receivers_[slot].stale) {
            if (proxies_[slot].collider)
                collectReceivers(slot);
            else
                receivers_[slot].stale = false;
        }
    staleReceivers_.clear();

    // One walk: each slot placed again if it moved, then listed where the grid files it.
    bool refile = refile_;
    for (int l = 0; l < kLayerCount; ++l) {
        gridMembers_[l].clear();
        largeMembers_[l].clear();
    }
    for (std::uint32_t slot = 0; slot < proxies_.size(); ++slot) {
        Proxy& p = proxies_[slot];
        if (!p.collider) continue;
        if (const std::uint64_t pose = poseOf(slot); moved(slot, pose)) {
            refile = true;
            if (!place(slot, pose)) continue;  // nowhere to file it
        } else if (p.placement == Placement::Nowhere) {
            continue;
        }
        const int l = static_cast<int>(p.layer);
        if (p.large) {
            p.placement = Placement::Large;
            largeMembers_[l].push_back(slot);
        } else {
            p.placement = Placement::Grid;
            gridMembers_[l].push_back(slot);
        }
    }
    // Polygons that changed their point count leave their old runs behind.
    if (points_.size() > 2 * pointsCompacted_ + 256) compactPoints();
    pending_.clear();
    syncedFrame_ = world_.time().frameCount();
    if (!refile) return;
    refile_ = false;
    grid_.build(gridMembers_, boxes_, cells_);
}

void PhysicsSystem::syncForQuery() {
    if (syncedFrame_ != world_.time().frameCount()) sync();
}

std::uint32_t PhysicsSystem::nextStamp() {
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
    return stamp_;
}

// --- contacts ---

void PhysicsSystem::testPair(std::uint32_t p, std::uint32_t q) {
    const Placed& pp = placed_[p];
    const Placed& pq = placed_[q];
    if (pp.body == pq.body) return;  // two static colliders, or two of one body
    const Collider::WorldShape& a = pp.shape;
    const Collider::WorldShape& b = pq.shape;
    if (a.count == 0 && b.count == 0) {
        const float r = a.radius + b.radius;
        if ((a.center - b.center).lengthSquared() > r * r) return;
    } else if (!physics::overlap(view(p), view(q))) {
        return;
    }
    const bool lower = p < q;
    pairs_.found(lower ? p : q, lower ? q : p, pp.trigger || pq.trigger, lower ? pp.collider : pq.collider,
                 lower ? pq.collider : pp.collider);
}

void PhysicsSystem::findPairs(Layer la, Layer lb) {
    const int a = static_cast<int>(la), b = static_cast<int>(lb);
    auto size = [this](int l) { return gridMembers_[l].size() + largeMembers_[l].size(); };
    if (size(a) == 0 || size(b) == 0) return;
    // Walk the smaller layer and look into the other's buckets: a few targets among many bullets cost little.
    const bool same = a == b;
    const int walk = (!same && size(b) < size(a)) ? b : a;
    const int look = walk == a ? b : a;

    auto visit = [&](std::uint32_t p) {
        pairs_.beginWalker(p);
        const physics::Aabb box = boxes_[p];
        auto consider = [&](std::uint32_t q) {
            if ((!same || q > p) && box.overlaps(boxes_[q])) testPair(p, q);
        };
        if (proxies_[p].placement == Placement::Large) {
            for (std::uint32_t q : gridMembers_[look])
                consider(q);
            for (std::uint32_t q : largeMembers_[look])
                consider(q);
            return;
        }
        // Each shape is filed once and each bucket met once, so no shape comes twice.
        grid_.overlapping(look, box, [&](std::uint32_t q) {
            if (!same || q > p) testPair(p, q);
        });
        for (std::uint32_t q : largeMembers_[look])
            consider(q);
    };
    for (std::uint32_t p : gridMembers_[walk])
        visit(p);
    for (std::uint32_t p : largeMembers_[walk])
        visit(p);
}

void PhysicsSystem::physicsContacts() {
    sync();
    // Each walker looks its pairs of the last step up through the slots' lists.
    if (!pairsLinked_) pairs_.link(firstPair_);
    pairsLinked_ = true;
    pairs_.beginPass(firstPair_);
    for (int a = 0; a < kLayerCount; ++a)
        for (int b = a; b < kLayerCount; ++b)
            if (settings_.tested(static_cast<Layer>(a), static_cast<Layer>(b)))
                findPairs(static_cast<Layer>(a), static_cast<Layer>(b));
    pairs_.finishPass();
    pairsLinked_ = false;
    deliverStep();
}

namespace {

// The bit of ClassInfo::contactCallbacks for a kind of contact and a phase.
std::uint8_t callbackBit(bool trigger, int phase) {
    return static_cast<std::uint8_t>(1u << ((trigger ? 0 : 3) + phase));
}

const char* stepNameOf(bool trigger, int phase) {
    static constexpr const char* kTriggerStep[] = {"trigger enter", "trigger stay", "trigger exit"};
    static constexpr const char* kCollisionStep[] = {"collision enter", "collision stay", "collision exit"};
    return trigger ? kTriggerStep[phase] : kCollisionStep[phase];
}

}  // namespace

inline void PhysicsSystem::deliverListed(Collider& self, Collider& other, bool trigger, Phase phase,
                                         std::uint32_t pair, std::uint32_t slot) {
    const Receivers& r = receivers_[slot];
    if (r.more) {
        deliver(self, other, trigger, phase, pair, slot, true);
        return;
    }
    // One receiver, just checked by the caller: call it if it has the handler and is enabled.
    if (!(r.firstCallbacks & callbackBit(trigger, static_cast<int>(phase))) || !r.first->enabled()) return;
    Component& c = *r.first;
    try {
        switch (phase) {
            case Phase::Enter:
                trigger ? c.onTriggerEnter(other) : c.onCollisionEnter(other);
                break;
            case Phase::Stay:
                trigger ? c.onTriggerStay(other) : c.onCollisionStay(other);
                break;
            case Phase::Exit:
                trigger ? c.onTriggerExit(other) : c.onCollisionExit(other);
                break;
        }
    } catch (const std::exception& e) {
        logCallbackFailure(c, stepNameOf(trigger, static_cast<int>(phase)), e.what());
    }
}

inline void PhysicsSystem::deliverSide(std::uint32_t pair, bool sideA, Phase phase) {
    // The checks that read only the pair come first; a side without a handler for the phase is not called.
    Pair& p = pairs_.current()[pair];
    const std::uint32_t slot = sideA ? p.a : p.b;
    const std::uint8_t callbacks = callbacks_[slot];
    if (callbacks == 0 || p.closed(slot))
        return;  // nothing on that object takes contacts, or it heard the exit
    Collider& self = sideA ? *p.ca : *p.cb;
    Collider& other = sideA ? *p.cb : *p.ca;
    const bool trigger = p.trigger;
    const bool handles = callbacks & callbackBit(trigger, static_cast<int>(phase));
    if (phase == Phase::Enter) {
        if (!stillReceives(self, slot)) return;
        p.told(slot) = true;
        if (handles) deliverListed(self, other, trigger, phase, pair, slot);
        return;
    }
    if (!p.told(slot)) return;
    if (handles) {
        if (!stillReceives(self, slot)) return;
        deliverListed(self, other, trigger, phase, pair, slot);
    }
    // A pair that ended during the step ends for this side after its stay.
    Pair& after = pairs_.current()[pair];
    if (after.alive || after.closed(slot) || !stillReceives(self, slot)) return;
    after.closed(slot) = true;
    deliverListed(self, other, trigger, Phase::Exit, kNoPair, slot);
}

void PhysicsSystem::deliverStep() {
    // Nothing is freed during the step (destruction waits for its end), so the pairs' pointers stay good.
    // Each delivery checks its receiver: switched off or destroyed meanwhile, it gets nothing more. The other
    // side switched off meanwhile does not stop it: its contact happened, and its exit follows its stay.
    constexpr int kExit = static_cast<int>(Phase::Exit);
    for (const Pair& p : pairs_.ended()) {
        if (!p.alive || p.seen) continue;
        const std::uint8_t exit = callbackBit(p.trigger, kExit);
        if (p.toldA && (callbacks_[p.a] & exit) && stillReceives(*p.ca, p.a))
            deliverListed(*p.ca, *p.cb, p.trigger, Phase::Exit, kNoPair, p.a);
        if (p.toldB && (callbacks_[p.b] & exit) && stillReceives(*p.cb, p.b))
            deliverListed(*p.cb, *p.ca, p.trigger, Phase::Exit, kNoPair, p.b);
    }
    const auto n = static_cast<std::uint32_t>(pairs_.current().size());
    for (std::uint32_t i = 0; i < n; ++i) {
        const Pair& p = pairs_.current()[i];
        const std::uint8_t a = callbacks_[p.a], b = callbacks_[p.b];
        if ((a | b) == 0) continue;  // neither side takes contacts
        if (p.fresh) {
            deliverSide(i, true, Phase::Enter);
            deliverSide(i, false, Phase::Enter);
        }
        // A side without a stay handler has nothing more to hear while the pair lasts (read again after
        // each side: a callback may end it).
        const std::uint8_t stay = callbackBit(p.trigger, static_cast<int>(Phase::Stay));
        if ((a & stay) || !pairs_.current()[i].alive) deliverSide(i, true, Phase::Stay);
        if ((b & stay) || !pairs_.current()[i].alive) deliverSide(i, false, Phase::Stay);
    }
}

void PhysicsSystem::deliver(Collider& self, Collider& other, bool trigger, Phase phase, std::uint32_t pair,
                            std::uint32_t selfSlot, bool fromSync) {
    using Callback = void (Component::*)(Collider&);
    static constexpr Callback kTrigger[] = {&Component::onTriggerEnter, &Component::onTriggerStay,
                                            &Component::onTriggerExit};
    static constexpr Callback kCollision[] = {&Component::onCollisionEnter, &Component::onCollisionStay,
                                              &Component::onCollisionExit};
    const int k = static_cast<int>(phase);
    const Callback callback = trigger ? kTrigger[k] : kCollision[k];
    const std::uint8_t bit = callbackBit(trigger, k);

    // Checked before each call but a first one the step's delivery has just checked: a callback may switch
    // the receiver off, or end the pair on this side. Components whose class keeps the empty callback are
    // skipped: calling them could change nothing.
    bool check = !fromSync;
    auto call = [&](Component* c) {
        if (check) {
            const Object& o = self.object();
            if (!o.activeInHierarchy() || o.destroyRequested()) return false;
            if (pair != kNoPair &&
                (pairs_.current()[pair].closed(selfSlot) || !stillReceives(self, selfSlot)))
                return false;
        }
        if (!c->enabled()) return true;
        check = true;
        try {
            (c->*callback)(other);
        } catch (const std::exception& e) {
            logCallbackFailure(*c, stepNameOf(trigger, k), e.what());
        }
        return true;
    };
    if (fromSync) {
        // Indexed: a callback may make the list stale, never change it before the next sync.
        const Receivers& r = receivers_[selfSlot];
        if ((r.firstCallbacks & bit) && !call(r.first)) return;
        if (!r.more) return;
        const std::vector<Receiver>& more = moreReceivers_[selfSlot];
        for (std::size_t i = 0; i < more.size(); ++i)
            if ((more[i].callbacks & bit) && !call(more[i].component)) return;
        return;
    }
    // Indexed: a callback may add components.
    const Object& o = self.object();
    for (std::size_t i = 0; i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if ((c->classInfo().contactCallbacks & bit) && !call(c)) return;
    }
}

}  // namespace engine
