#pragma once
// The start of a lab: a world scene's shell with no mission script, where a few subjects are tried out. The
// start menu gives way at once, the mission counts as under way (the music, the enemies that wait for it),
// the ship flies in and fires only while a finger holds the pad, and the manager keeps this world and this
// count of cleared missions for the whole run, never writing them into the player's record.

#include "engine/core/component.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class LabStart : public engine::Component {
public:
    int levelWorld = 1;      // 1 to 10
    int challengeWorld = 0;  // missions cleared in it, 0 to 50: enemy life and shield times scale with both

    static void describe(engine::Describe<LabStart>& d);
    void start() override;
};

}  // namespace game
