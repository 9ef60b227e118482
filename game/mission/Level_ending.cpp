// Steps 15 to 17 of the mission script (the mini-boss, the cleared mission, the world end) and the routines
// that fly the ship out of a mission or out of the world.
#include "engine/core/log.h"
#include "game/core/ManagerGeneraly.h"
#include "game/core/Player_Script.h"
#include "game/core/ShipHealth.h"
#include "game/mission/Level.h"

namespace game {
namespace {

void holdRespawn() {
    if (OnOffPlayer* o = OnOffPlayer::onOff.get()) o->enablePlayer = false;
}

}  // namespace

bool Level::shipAwayButAlive() const {
    const ManagerGeneraly* m = manager();
    const IVA_Player* health = IVA_Player::ivaPlayer.get();
    return m && m->life >= 0 && health && health->currentHealthPlayer > 0;
}

engine::Routine Level::Step_15() {
    engine::log::info("INIZIO CASE 15");
    if (!miniBossGenerated) {
        if (level_ <= kMaxCleared - 1)
            startRoutine("MiniBossInst");
        else
            miniBossGenerated = true;  // 50 cleared: no more mini-bosses
    }
    co_await engine::seconds(2);
    ripeat = 16;
    co_await rePoll();
}

engine::Routine Level::Step_16() {
    ManagerGeneraly* m = manager();
    if (!missionCounted_) {
        // Counted once, even when the ship is away and later polls come back to the check below.
        missionCounted_ = true;
        m->MissionChange(1);
        if (m->challengeWorld <= kMaxCleared - 1) ++m->challengeWorld;
        m->SaveDataLocal();
        m->AddValueLeaderboards();
        co_await engine::seconds(1);
        m = manager();
    }
    if (m && m->challengeWorld < m->numChallenges) {
        if (target) {
            co_await engine::seconds(1.5f);
            // A ship lost in the wait would fly in again after its respawn with nothing to fly it out: the
            // next polls take it from the ship check again instead.
            if (target) startRoutine("EndMissionPlayer");
        } else if (shipAwayButAlive()) {
            holdRespawn();
            startRoutine("EndMissionPlayer");
            // No ship is left to fly out and open the panel on arrival: the manager opens it now.
            m->startRoutine("MissionEnd");
        }
    } else if (m) {
        startRoutine("BossInst");
        co_await engine::seconds(2);
        ripeat = 17;
        co_await engine::seconds(2);
    }
    co_await rePoll();
}

engine::Routine Level::Step_17() {
    if (target) {
        co_await engine::seconds(2.5f);
        // As in step 16: a ship lost in the wait is waited for by the next polls.
        if (target) {
            startRoutine("OutScenePlayer");
            ripeat = kIdleStep;
        }
    } else if (shipAwayButAlive()) {
        holdRespawn();
        if (ManagerGeneraly* m = manager()) m->startRoutine("SaveDeadBoss");
        ripeat = kIdleStep;
    }
    co_await rePoll();
}

engine::Routine Level::EndMissionPlayer() {
    return shipLeaves(Player_Script::Player_State::END_MISSION);
}
engine::Routine Level::OutScenePlayer() {
    return shipLeaves(Player_Script::Player_State::OUT_SCENE);
}

engine::Routine Level::shipLeaves(Player_Script::Player_State state) {
    stopRoutine("StartLevelGo");
    if (Player_Script* ship = Player_Script::singleton.get()) ship->playerState = state;
    if (ManagerGeneraly* m = manager()) {
        m->ColliderOffPlayer();
        m->ResetPropertyPlayerOutScene();
    }
    co_await engine::seconds(1);
}

}  // namespace game
