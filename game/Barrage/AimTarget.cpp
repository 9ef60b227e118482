/*
 * Answers aim queries from a list of tagged objects that a world-owned system refills on the first
 * query of a frame. A static pointer to the system used last spares the lookup while the same
 * world keeps asking. The list holds handles, and every query tests them again, since an object
 * can go, be switched off or lose its tag after the gathering.
 */
#include "game/Barrage/AimTarget.h"

#include <cstdint>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/system.h"
#include "engine/core/world.h"

namespace game {
namespace {

constexpr float kAimRange = 1000;

// Owned by the world it serves, so a new world never reads an old world's list.
class AimTargets : public engine::System {
public:
    explicit AimTargets(engine::World& w) : world(w) { current = this; }
    ~AimTargets() override {
        // Another world's system may have become current since, and its pointer must stay.
        if (current == this) current = nullptr;
    }

    static AimTargets* current;
    engine::World& world;
    // A value the frame counter does not reach, so the first query gathers.
    std::uint64_t frame = UINT64_MAX;
    std::vector<engine::Object*> found;
    std::vector<engine::Ref<engine::Object>> tagged;
};

AimTargets* AimTargets::current = nullptr;

AimTargets& targetsOf(engine::World& world) {
    AimTargets* t = AimTargets::current;
    if (!t || &t->world != &world) {
        t = world.system<AimTargets>();
        if (!t) t = &world.emplaceSystem<AimTargets>(world);
        AimTargets::current = t;
    }
    if (t->frame != world.time().frameCount()) {
        t->frame = world.time().frameCount();
        world.findAllWithTag("Player", t->found);
        t->tagged.assign(t->found.begin(), t->found.end());
    }
    return *t;
}

}  // namespace

engine::Object* aimTarget(engine::World& world, engine::Vec3 from) {
    const auto& tagged = targetsOf(world).tagged;
    for (auto it = tagged.rbegin(); it != tagged.rend(); ++it) {
        engine::Object* o = it->get();
        if (!o || !o->activeInHierarchy() || !o->compareTag("Player")) continue;
        if ((o->transform().position() - from).length() < kAimRange) return o;
    }
    return nullptr;
}

}  // namespace game
