#pragma once
// An enemy of a second-generation formation wave (the mission script's). What its death needs is here so far:
// its slot, its formation, its state and the path it follows.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class Formation_Galaga_3;

class Enemy_Galaga_3 : public engine::Component {
public:
    enum class EnemyStates { ON_PATH = 0, FLY_IN = 1, IDLE = 2, DIVE = 3 };

    engine::Ref<engine::Object> pathToFollow;  // the entry or dive path
    EnemyStates enemyState = EnemyStates::ON_PATH;
    int enemyID = 0;  // slot number in its formation
    engine::Ref<Formation_Galaga_3> formation;

    // The enemy died: its slot records leave its formation, it leaves the spawner's list, and a dive path it
    // was on goes with it.
    void TakeDelete();
};

}  // namespace game
