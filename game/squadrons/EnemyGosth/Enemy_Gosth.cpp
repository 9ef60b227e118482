/*
 * Releases a swarm and then wakes its members one by one. start() launches ChildSpawn, which fills
 * _child and raises canChildAttak and canDestroy only when it has finished. frameStep polls the
 * two flags: the first starts the SelectChild loop, the second lets the carrier ask for its own
 * removal. The escort type enters only through the finder function that GhostCarrierOf hands to
 * the base.
 */
#include "game/squadrons/EnemyGosth/Enemy_Gosth.h"

#include "engine/core/describe.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/enemies/EnemyTargetFollowing/GunEscorts.h"
#include "game/enemies/EnemyTargetFollowing/TargetFollowing.h"
#include "game/enemies/EnemyTargetFollowing/VolleyEscorts.h"
#include "game/mission/TemplateAt.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

template <class T>
void GhostCarrier::describeCarrier(engine::Describe<T>& d) {
    d.field("childPref", &T::childPref)
        .field("canChildSpawn", &T::canChildSpawn)
        .routine("ChildSpawn", &T::ChildSpawn)
        .routine("SelectChild", &T::SelectChild);
    d.check([](const T& c) -> std::string {
        if (c.childPref.empty()) return "childPref must hold at least one child template";
        return emptyElement(c.childPref, "childPref");
    });
}

template <class Escort>
GhostCarrierOf<Escort>::GhostCarrierOf()
    : GhostCarrier([](const engine::Object& child) -> EscortFollower* {
          return child.getComponentInChildren<Escort>();
      }) {}

template <class Escort>
void GhostCarrierOf<Escort>::describe(engine::Describe<GhostCarrierOf>& d) {
    describeCarrier(d);
}

// The template bodies live in this .cpp, so a carrier for another escort type needs its own line
// here or it will not link.
template class GhostCarrierOf<TargetFollowing>;
template class GhostCarrierOf<TargetFollowing_Enemy36>;
template class GhostCarrierOf<TargetFollowing_Enemy_37>;
template class GhostCarrierOf<TargetFollowing_Enemy46>;
template class GhostCarrierOf<TargetFollowing_Enemy48>;

void GhostCarrier::start() {
    _player = squadron::findShip(world());
    startRoutine("ChildSpawn");
    canChildAttak = false;
    canDestroy = false;
}

void GhostCarrier::frameStep(float) {
    if (!_player) _player = squadron::findShip(world());
    if (canChildAttak) {
        startRoutine("SelectChild");
        canChildAttak = false;
    }
    // An empty swarm also counts as dead, so without canDestroy the carrier would go before its
    // first child appears. removalAsked_ keeps the request from being repeated each frame of the
    // delay.
    if (canDestroy && !removalAsked_ && AllMembersDead_1()) {
        world().destroy(object(), kRemovalDelay);
        removalAsked_ = true;
    }
}

bool GhostCarrier::AllMembersDead_1() const {
    for (const auto& child : _child)
        if (child) return false;
    return true;
}

engine::Routine GhostCarrier::ChildSpawn() {
    if (!canChildSpawn) co_return;  // such a carrier never spawns, wakes or leaves by itself
    co_await engine::seconds(kFirstChild);
    auto& rnd = engine::random();
    int n = rnd.range(kFewestChildren, kMostChildren);
    // Drawn once, before the loop, so the whole swarm shares a template. With 10 children the loop
    // takes 3.3 s, and the flags rise 2 s after that.
    int k = rnd.range(0, static_cast<int>(childPref.size()) - 1);
    for (int i = 0; i < n; ++i) {
        // Top-level: the swarm outlives its carrier and its wave.
        _child.emplace_back(
            world().instantiate(childPref[k], transform().position(), transform().rotation()));
        co_await engine::seconds(kChildSpacing);
    }
    co_await engine::seconds(kSettling);
    canChildAttak = true;
    canDestroy = true;
}

engine::Routine GhostCarrier::SelectChild() {
    if (_player && !_child.empty()) {
        // Gone children are drawn too, and then nobody wakes: the swarm thins out.
        int i = engine::random().range(0, static_cast<int>(_child.size()) - 1);
        engine::Object* child = _child[i].get();
        // A woken child stays in _child, so a later draw can land on it again.
        if (child && _player)
            if (EscortFollower* escort = escortOn_(*child)) escort->canInvoke = true;
    }
    // The wait runs even without a ship, so waking resumes by itself once frameStep has found one.
    co_await engine::seconds(static_cast<float>(engine::random().range(kShortestWake, kLongestWake)));
    startRoutine("SelectChild");
}

}  // namespace game
