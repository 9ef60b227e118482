/*
 * Registers the tuning fields, routines and data checks common to the escort kinds, so that a
 * kind's describe adds only what is its own. The checks run on the concrete kind T and report the
 * first problem found, or an empty string when there is none.
 */
#pragma once
// The data fields every escort kind shares, for the kinds' describe functions.

#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/enemies/EnemyTargetFollowing/EscortFollower.h"

namespace game {

// The kind passes the name its data uses for the shield, and the same name appears in the error
// message. The check keeps only the pointer, so pass a string literal or something else that
// outlives the check.
template <class T>
void EscortFollower::describeFlock(engine::Describe<T>& d, const char* shieldField) {
    d.field("speed", &EscortFollower::speed)
        .field("targetOffSet", &EscortFollower::targetOffSet)
        .field("seekStrength", &EscortFollower::seekStrength)
        .field("arrivalRadius", &EscortFollower::arrivalRadius)
        .field("sepRadius", &EscortFollower::sepRadius)
        .field("sepStrength", &EscortFollower::sepStrength)
        .field("canInvoke", &EscortFollower::canInvoke)
        .field(shieldField, &EscortFollower::shield_);
    // EscortFollower starts these routines by name, so the strings must match its startRoutine
    // calls.
    d.routine("RandomMove", &EscortFollower::RandomMove)
        .routine("ReturnMove", &EscortFollower::ReturnMove)
        .routine("Destroy", &EscortFollower::Destroy);
    d.check([shieldField](const T& t) -> std::string {
        const engine::Object& o = t.object();
        if (!t.shield_) return std::string(shieldField) + " must name the escort's shield object";
        if (!o.template getComponent<engine::Body>()) return "an escort needs a Body to steer";
        if (!o.template getComponent<engine::Collider>())
            return "an escort needs a collider, for the flock to find it";
        return {};
    });
}

// Unset muzzle points in a list that may itself be empty.
inline std::string unsetPoint(const std::vector<engine::Ref<engine::Object>>& points, const char* field) {
    // An empty list passes, since only an entry that is present but unset is an error.
    for (const auto& p : points)
        if (!p) return std::string(field) + " has an unset muzzle point";
    return {};
}

}  // namespace game
