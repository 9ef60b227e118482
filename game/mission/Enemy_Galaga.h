#pragma once
// An enemy of a first-generation formation wave. What its death needs is here so far: its slot, its
// formation and its state; the flight along paths, into the slot and the dives come with the formation waves.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class Formation_Galaga;

class Enemy_Galaga : public engine::Component {
public:
    enum class EnemyStates { ON_PATH = 0, FLY_IN = 1, IDLE = 2, DIVE = 3 };

    engine::Ref<engine::Object> pathToFollow;  // the entry or dive path
    EnemyStates enemyState = EnemyStates::ON_PATH;
    int enemyID = 0;  // slot number in its formation
    engine::Ref<Formation_Galaga> formation;

    // The enemy died: its slot records leave its formation and it leaves the spawner's list.
    void TakeDelete();
};

}  // namespace game
