#include "game/core/LabStart.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/GameManagerGlobal.h"
#include "game/core/ManagerGeneraly.h"
#include "game/mission/Level.h"

namespace game {

void LabStart::describe(engine::Describe<LabStart>& d) {
    d.field("levelWorld", &LabStart::levelWorld).field("challengeWorld", &LabStart::challengeWorld);
    d.check([](const LabStart& l) -> std::string {
        if (l.levelWorld < 1 || l.levelWorld > GameManagerGlobal::kWorlds) return "levelWorld must be 1..10";
        if (l.challengeWorld < 0 || l.challengeWorld > Level::kMaxCleared)
            return "challengeWorld must be 0..50";
        return {};
    });
}

void LabStart::start() {
    // The manager started before this (the shell comes first in the scene).
    ManagerGeneraly* m = ManagerGeneraly::instance.get();
    if (!m) {
        engine::log::error("LabStart: no ManagerGeneraly in the scene; the lab needs the world shell");
        return;
    }
    m->holdWorld(levelWorld, challengeWorld);
    if (engine::Object* menu = m->startMenu.get()) menu->setActive(false);
    // As GO does, without a mission script to pick the flag up.
    m->StartGameScene();
    m->_onPlay = false;
    world().time().setTimeScale(1);
    m->ActivePlayer();
}

}  // namespace game
