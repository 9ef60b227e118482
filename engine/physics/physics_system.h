#pragma once
// The world's physics: moves the bodies in each physics step, finds the contacts of the colliders after
// they moved and delivers them, and answers ray, line and circle queries.
//
// Contacts are tested for every pair of enabled colliders on active objects of which at least one moves with
// a body (kinematic with kinematic included) and whose layers the table in data/physics.json pairs; colliders
// of one body never touch each other. Enter comes in the first step of an overlap, stay in every step of it
// (the first included, after enter), exit when it ends or when one side is switched off; a pair with a
// trigger on either side reports trigger contacts, two solid colliders report collision contacts. Each step's
// contacts are collected first, then delivered to the enabled components of the object owning each collider,
// with the other collider. A receiver destroyed or switched off inside a callback gets nothing more that
// step; a receiver whose other side was switched off meanwhile still gets the step's contacts, then exit.
// Switching a collider off ends its overlaps at once: each side that heard enter gets exit then (its own
// object only while it is active and not being destroyed).
//
// Queries (see queries.h) use the broad phase of the last sync: each physics step syncs, and so does the
// first query of a frame without one; colliders switched on since are tested besides. A sync places again
// only the colliders that moved or changed shape, layer or trigger flag, and files the grid again only when
// one did.
//
// Only what a shooter needs is here: no collision response, no joints, no continuous collision.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/layer.h"
#include "engine/core/system.h"
#include "engine/physics/body.h"
#include "engine/physics/broad_phase.h"
#include "engine/physics/collider.h"
#include "engine/physics/pair_set.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/queries.h"

namespace engine {

class World;

class PhysicsSystem : public System {
public:
    PhysicsSystem(World& world, PhysicsSettings settings);
    // Reads data/physics.json from the world's content.
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The world's physics, added to it on first use.
    static PhysicsSystem& of(World& world);

    const PhysicsSettings& settings() const { return settings_; }

    void physicsMove(float step) override;
    void physicsContacts() override;
    // Colliders moved under another parent move with the body found there now (or none).
    void reparented(Object& o) override { relinkBelow(o); }
    // The object's colliders find their contact receivers again at the next sync.
    void componentsChanged(Object& o) override;
    // The object's colliders take no more contacts.
    void destroyRequested(Object& o) override;

    // The closest hit along the ray (direction need not be of unit length), or an empty hit.
    RayHit rayCast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
    // Every hit from one point to the other, nearest first (out is cleared first).
    void lineCast(Vec2 from, Vec2 to, LayerMask mask, std::vector<RayHit>& out);
    // Every collider that overlaps the circle (out is cleared first).
    void overlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Collider*>& out);

private:
    friend class Collider;
    friend class Body;

    // Free: no collider. Pending: switched on since the sync. Grid: in the buckets. Large: tested directly.
    // Nowhere: no shape to place (a bad size, a position that is not a number).
    enum class Placement : std::uint8_t { Free, Pending, Grid, Large, Nowhere };
    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    // One registered collider, as of the last sync (or its registration). The fields a pair test reads
    // live in dense arrays beside it, one entry per slot.
    struct Proxy {
        Collider* collider = nullptr;  // null for a free slot
        Object* owner = nullptr;
        Layer layer = Layer::Default;
        bool trigger = false;
        bool large = false;  // too large for the buckets, as of its placement
        Placement placement = Placement::Free;
    };
    // A component of a collider's object that takes contacts, with the callbacks its class overrides.
    struct Receiver {
        Component* component;
        std::uint8_t callbacks;
    };
    // Per slot: the first receiver sits here, as most objects have one; any others in moreReceivers_.
    struct Receivers {
        Component* first = nullptr;
        std::uint8_t firstCallbacks = 0;
        bool more = false;
        bool stale = false;  // the object's components changed since they were collected
    };

    // --- registration, from the components ---
    void add(Collider& c);
    // Ends the collider's overlaps (with exits unless silent) and frees its record.
    void remove(Collider& c, bool silent);
    void add(Body& b);
    void remove(Body& b);
    // The nearest registered body on the object or an ancestor.
    static Body* bodyFor(const Object& o);
    // Colliders on the object and below take their nearest body again.
    void relinkBelow(Object& o);

    // --- the step ---
    // Reads the collider's layer, flags, body and world shape; false when it cannot be placed.
    bool place(std::uint32_t slot, std::uint64_t pose);
    // The pose version of the slot's transform, as place notes it.
    std::uint64_t poseOf(std::uint32_t slot) const;
    // Whether anything place reads has changed since the slot was placed, its pose now being pose.
    bool moved(std::uint32_t slot, std::uint64_t pose) const;
    // The components of the slot's object that take contacts.
    void collectReceivers(std::uint32_t slot);
    // Puts every polygon's points next to each other again once most of the point array is left-overs.
    void compactPoints();
    void sync();
    void syncForQuery();
    void findPairs(Layer a, Layer b);
    void testPair(std::uint32_t p, std::uint32_t q);  // bounds known to overlap
    void deliverStep();
    // Enter or stay to one side of a current pair, and its exit after the stay when the pair ended meanwhile.
    void deliverSide(std::uint32_t pair, bool sideA, Phase phase);
    // To the components of self's object that take contacts, while the receiver stays live; for enter and
    // stay, pair and selfSlot name the overlap. Inside the step's delivery (fromSync) the receivers come
    // from the list made at its sync, and the caller has checked the receiver is live.
    void deliver(Collider& self, Collider& other, bool trigger, Phase phase, std::uint32_t pair,
                 std::uint32_t selfSlot, bool fromSync);
    // The same from the step's delivery, with a shortcut for the usual single receiver.
    void deliverListed(Collider& self, Collider& other, bool trigger, Phase phase, std::uint32_t pair,
                       std::uint32_t slot);
    // Still registered in that slot, on an active object not being destroyed.
    bool stillReceives(const Collider& c, std::uint32_t slot) const { return receiving_[slot] == &c; }
    physics::ShapeView view(std::uint32_t slot) const {
        const Collider::WorldShape& s = placed_[slot].shape;
        return {s.center, s.radius, s.count ? points_.data() + s.first : nullptr, s.count};
    }
    // Registered and placed. Bucket entries from the last sync may name a slot freed or reused since; a
    // reused one is met through the pending list first.
    bool queryable(std::uint32_t slot) const {
        const Proxy& p = proxies_[slot];
        return p.collider && (p.placement == Placement::Pending || p.placement == Placement::Grid ||
                              p.placement == Placement::Large);
    }
    std::uint32_t nextStamp();

    // --- queries ---
    // Calls onHit(slot, contact) for each collider the ray enters within the limit; onHit returns the new
    // limit (the hit's distance when only the closest is wanted).
    template <class OnHit>
    void castAlong(Vec2 origin, Vec2 dir, float limit, LayerMask mask, OnHit&& onHit);

    World& world_;
    PhysicsSettings settings_;
    std::vector<Proxy> proxies_;
    std::vector<physics::Aabb> boxes_;              // per slot
    std::vector<physics::BroadPhase::Cell> cells_;  // per slot in the grid: where it is filed
    // Per slot, as of its last placement: what a pair test reads, side by side.
    struct Placed {
        Collider::WorldShape shape;
        bool trigger = false;
        const Body* body = nullptr;  // null for a static collider
        Collider* collider = nullptr;
    };
    std::vector<Placed> placed_;
    std::vector<std::uint64_t> poseOf_;  // per slot: the transform's pose version when placed
    // Per slot: the collider while it is registered on an active object whose destruction was not asked for,
    // else null. Registration follows the object's switches, and destroyRequested clears it. Dense, so that
    // delivery need not read the object for each side of each pair.
    std::vector<const Collider*> receiving_;
    std::vector<std::uint32_t> freeSlots_;  // a min-heap
    std::vector<std::uint32_t> pending_;    // registered since the last sync
    std::vector<Vec2> points_;              // world points of every polygon; a slot keeps its run
    std::size_t pointsCompacted_ = 0;       // the size of points_ after it was last compacted
    std::vector<Vec2> pointsScratch_;
    std::vector<Body*> bodies_;

    physics::BroadPhase grid_;
    std::array<std::vector<std::uint32_t>, kLayerCount> gridMembers_;
    std::array<std::vector<std::uint32_t>, kLayerCount> largeMembers_;
    bool refile_ = true;  // a collider came, went or was placed again since the grid was filed
    std::uint64_t syncedFrame_ = UINT64_MAX;

    std::vector<std::uint32_t> stamps_;  // per slot: the query or test pass that last met it
    std::uint32_t stamp_ = 0;

    // Per slot: the components of the collider's object that take contacts, as of the last sync (a component
    // added since hears from the next step on; one destroyed goes before any delivery could reach it).
    std::vector<Receivers> receivers_;
    std::vector<std::vector<Receiver>> moreReceivers_;
    std::vector<std::uint8_t> callbacks_;  // every callback any of them overrides; 0: nothing takes contacts
    std::vector<std::uint32_t> staleReceivers_;  // slots whose object's components changed

    physics::PairSet pairs_;
    std::vector<std::uint32_t> firstPair_;  // per slot, once linked
    bool pairsLinked_ = true;               // firstPair_ and the pairs' lists are those of the current set
};

}  // namespace engine
