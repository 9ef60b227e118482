#pragma once
// The ghost carrier: ten seconds after it starts it releases a swarm of 10 to 19 escorts of one template, a
// third of a second apart, then wakes one of them at random every 2 to 4 s so that it dives at the ship, and
// goes 2 s after the last of them is gone. The five carriers share all of it; each wakes its own escort kind.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EscortFollower;
class TargetFollowing;
class TargetFollowing_Enemy36;
class TargetFollowing_Enemy_37;
class TargetFollowing_Enemy46;
class TargetFollowing_Enemy48;

class GhostCarrier : public engine::Component {
public:
    static constexpr float kFirstChild = 10;  // seconds after the start
    static constexpr int kFewestChildren = 10, kMostChildren = 19;
    static constexpr float kChildSpacing = 0.33f;
    static constexpr float kSettling = 2;  // after the last child, before the first wake
    static constexpr int kShortestWake = 2, kLongestWake = 4;
    static constexpr float kRemovalDelay = 2;

    std::vector<engine::TemplateRef> childPref;       // one of them, drawn once, makes the whole swarm
    std::vector<engine::Ref<engine::Object>> _child;  // in spawn order; an entry reads empty once it is gone
    engine::Ref<engine::Object> _player;
    bool canChildSpawn = false;
    bool canChildAttak = false;  // starts the wake-up loop, once
    bool canDestroy = false;     // the carrier may go once its swarm is gone

    void start() override;
    void frameStep(float dt) override;

    // No child of the swarm is left; true for an empty swarm too.
    bool AllMembersDead_1() const;

    engine::Routine ChildSpawn();
    engine::Routine SelectChild();

protected:
    // The escort this carrier wakes on a child, on it or below it among its active objects.
    using EscortOn = EscortFollower* (*)(const engine::Object& child);
    explicit GhostCarrier(EscortOn escortOn) : escortOn_(escortOn) {}

    template <class T>
    static void describeCarrier(engine::Describe<T>& d);

private:
    EscortOn escortOn_;
    bool removalAsked_ = false;
};

template <class Escort>
class GhostCarrierOf final : public GhostCarrier {
public:
    GhostCarrierOf();
    static void describe(engine::Describe<GhostCarrierOf>& d);
};

using Enemy_Gosth = GhostCarrierOf<TargetFollowing>;
using Enemy_Gosth_1 = GhostCarrierOf<TargetFollowing_Enemy36>;
using Enemy_Gosth_2 = GhostCarrierOf<TargetFollowing_Enemy_37>;
using Enemy_Gosth_3 = GhostCarrierOf<TargetFollowing_Enemy46>;
using Enemy_Gosth_4 = GhostCarrierOf<TargetFollowing_Enemy48>;

}  // namespace game
