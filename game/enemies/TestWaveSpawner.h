#pragma once
// A small wave for trying the enemies out in a world scene: once the mission is under way it puts its
// enemies at their places as its own children, brings a new set a few seconds after the last one is gone
// (or only one set, where the mission's own waves do the rest), and now and then has a member fire an aimed
// pooled bullet at the ship.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class TestWaveSpawner : public engine::Component {
public:
    std::vector<engine::TemplateRef> enemies;  // one per place
    std::vector<engine::Vec3> places;          // from this object
    float pauseSeconds = 3;                    // between a cleared wave and the next
    float fireEvery = 1.5f;                    // seconds between aimed shots; 0 for none
    bool repeat = true;                        // false: one set per mission

    static void describe(engine::Describe<TestWaveSpawner>& d);
    void frameStep(float dt) override;

    engine::Routine Waves();
    engine::Routine Shots();
    // One set of enemies at their places.
    void Spawn();

private:
    bool running_ = false;
};

}  // namespace game
