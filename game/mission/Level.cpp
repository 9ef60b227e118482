// The mission script's data, creation, per-frame work, mission reset and poll.
#include "game/mission/Level.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/core/ManagerGeneraly.h"
#include "game/mission/AllMembersDead.h"
#include "game/mission/PackPrefab_1.h"
#include "game/mission/TemplateAt.h"

namespace game {

// Registers the fields, a validity check and the routines under their names.
// startRoutine("StartLevel") and startRoutine("StartLevelGo") pass nothing but such a name, so a
// string changed here must change there too.
void Level::describe(engine::Describe<Level>& d) {
    using L = Level;
    d.field("BK_Second_Plane", &L::BK_Second_Plane)
        .field("background_Tile_Boss", &L::background_Tile_Boss)
        .field("tileObject_Single", &L::tileObject_Single)
        .field("tileObject_Multi", &L::tileObject_Multi)
        .field("tileBk", &L::tileBk)
        .field("tileBaseSpecial", &L::tileBaseSpecial)
        .field("asteroids", &L::asteroids)
        .field("meteors", &L::meteors)
        .field("meteorsSpecial", &L::meteorsSpecial)
        .field("formation_Special", &L::formation_Special)
        .field("waveEnemy_Vertical", &L::waveEnemy_Vertical)
        .field("waveEnemy_Path", &L::waveEnemy_Path)
        .field("waveEnemy_Gosth", &L::waveEnemy_Gosth)
        .field("packsMiniBoss", &L::packsMiniBoss)
        .field("boss", &L::boss)
        .field("snake_Object", &L::snake_Object)
        .field("sinusoid_Object", &L::sinusoid_Object)
        .field("special_Object_Harras", &L::special_Object_Harras)
        .field("lateral_Object", &L::lateral_Object)
        .field("zigZag_Object", &L::zigZag_Object)
        .field("miniFormationVertical", &L::miniFormationVertical)
        .field("tireObject", &L::tireObject);
    d.field("offSet_2", &L::offSet_2)
        .field("_timeSpawnBkBoss", &L::_timeSpawnBkBoss)
        .field("_typeEnemyVertical_1", &L::_typeEnemyVertical_1)
        .field("_typeEnemyVertical_9", &L::_typeEnemyVertical_9)
        .field("_typeEnemyVertical_10", &L::_typeEnemyVertical_10)
        .field("_typeLateralEnemy", &L::_typeLateralEnemy)
        .field("_typeEnemyPaths", &L::_typeEnemyPaths)
        .field("_typeEnemyPathsCaotic", &L::_typeEnemyPathsCaotic)
        .field("_typeEnemySnake", &L::_typeEnemySnake)
        .field("_typeZigZagEnemy", &L::_typeZigZagEnemy)
        .field("_typeTireEnemy", &L::_typeTireEnemy)
        .field("_typeGosthEnemy", &L::_typeGosthEnemy)
        .field("_typePortalsEnemy", &L::_typePortalsEnemy)
        .field("_typeFormationsRect", &L::_typeFormationsRect)
        .field("_typeFormations", &L::_typeFormations)
        .field("_typeMiniFormations", &L::_typeMiniFormations)
        .field("_typeSinusoid", &L::_typeSinusoid)
        .field("_miniBoss", &L::_miniBoss);
    d.field("placeholderPatterns", &L::placeholderPatterns)
        .field("placeholderEnemies", &L::placeholderEnemies)
        .field("placeholderInterval", &L::placeholderInterval);
    // Returns the text of the first problem found; an empty string means the data is accepted.
    d.check([](const L& l) -> std::string {
        const std::pair<const Templates*, const char*> arrays[] = {
            {&l.BK_Second_Plane, "BK_Second_Plane"},
            {&l.background_Tile_Boss, "background_Tile_Boss"},
            {&l.tileObject_Single, "tileObject_Single"},
            {&l.tileObject_Multi, "tileObject_Multi"},
            {&l.tileBk, "tileBk"},
            {&l.tileBaseSpecial, "tileBaseSpecial"},
            {&l.asteroids, "asteroids"},
            {&l.meteors, "meteors"},
            {&l.meteorsSpecial, "meteorsSpecial"},
            {&l.formation_Special, "formation_Special"},
            {&l.waveEnemy_Vertical, "waveEnemy_Vertical"},
            {&l.waveEnemy_Path, "waveEnemy_Path"},
            {&l.waveEnemy_Gosth, "waveEnemy_Gosth"},
            {&l.packsMiniBoss, "packsMiniBoss"},
            {&l.snake_Object, "snake_Object"},
            {&l.sinusoid_Object, "sinusoid_Object"},
            {&l.special_Object_Harras, "special_Object_Harras"},
            {&l.lateral_Object, "lateral_Object"},
            {&l.zigZag_Object, "zigZag_Object"},
            {&l.miniFormationVertical, "miniFormationVertical"},
            {&l.tireObject, "tireObject"},
        };
        // Runs before the pack test, which dereferences the last element of waveEnemy_Vertical.
        for (const auto& [array, name] : arrays)
            if (std::string e = emptyElement(*array, name); !e.empty()) return e;
        // back() below needs at least one element.
        if (l.waveEnemy_Vertical.empty()) return "waveEnemy_Vertical needs the vertical pack";
        const PackPrefab_1* pack = l.waveEnemy_Vertical.back()->getComponent<PackPrefab_1>();
        if (!pack) return "the last element of waveEnemy_Vertical must carry PackPrefab_1";
        if (l.placeholderPatterns.empty()) return "placeholderPatterns needs at least one pattern";
        // Each pattern is tried on the vertical pack with the enemy type _typeEnemyVertical_1, so
        // a pattern it cannot play is reported here and not in the middle of a mission.
        for (const std::string& p : l.placeholderPatterns)
            if (std::string e = pack->cannotPlay(p, l._typeEnemyVertical_1); !e.empty())
                return "placeholderPatterns: " + e;
        // 2 to 5 passes, and so does 3 to 3; 5 to 2 and -1 to 3 are refused.
        if (!(l.placeholderEnemies.x >= 0 && l.placeholderEnemies.x <= l.placeholderEnemies.y))
            return "placeholderEnemies must be a range from 0 up";
        // Written as a negated condition so that a NaN, which fails every comparison, is refused
        // as well.
        if (!(l.placeholderInterval >= 0)) return "placeholderInterval must be 0 or more";
        if (!(l._miniBoss.x <= l._miniBoss.y)) return "_miniBoss must be a range (x <= y)";
        return {};
    });
    d.routine("StartLevel", &L::StartLevel)
        .routine("StartLevelGo", &L::StartLevelGo)
        .routine("MiniBossInst", &L::MiniBossInst)
        .routine("BossInst", &L::BossInst)
        .routine("EndMissionPlayer", &L::EndMissionPlayer)
        .routine("OutScenePlayer", &L::OutScenePlayer)
        .routine("Spawn_Tile_BK_SP", &L::Spawn_Tile_BK_SP);
    d.routine("Asteroid_Meteors_Init_Functions", &L::Asteroid_Meteors_Init_Functions)
        .routine("Asteroid_Meteors_Functions", &L::Asteroid_Meteors_Functions)
        .routine("Asteroid_Meteors_Intensive_Functions", &L::Asteroid_Meteors_Intensive_Functions)
        .routine("Meteors_Special_Functions", &L::Meteors_Special_Functions)
        .routine("Tire_Objects_Functions", &L::Tire_Objects_Functions)
        .routine("Vertical_Init_Functions", &L::Vertical_Init_Functions)
        .routine("Vertical_Functions", &L::Vertical_Functions)
        .routine("Vertical_Mini_Formation_Functions", &L::Vertical_Mini_Formation_Functions)
        .routine("Tile_Single_Functions", &L::Tile_Single_Functions)
        .routine("Tile_Multi_Functions", &L::Tile_Multi_Functions)
        .routine("Tile_Base_Foregrounds_Functions", &L::Tile_Base_Foregrounds_Functions)
        .routine("Gosth_Functions", &L::Gosth_Functions)
        .routine("Paths_Functions", &L::Paths_Functions)
        .routine("Paths_Caotic_Functions", &L::Paths_Caotic_Functions)
        .routine("Lateral_Functions", &L::Lateral_Functions)
        .routine("Snake_Enemy_Functions", &L::Snake_Enemy_Functions)
        .routine("Sinusoid_Object_Functions", &L::Sinusoid_Object_Functions)
        .routine("ZigZag_Object_Functions", &L::ZigZag_Object_Functions)
        .routine("Harras_Object_Functions", &L::Harras_Object_Functions)
        .routine("Formations_Functions", &L::Formations_Functions)
        .routine("Formations_Rect_Functions", &L::Formations_Rect_Functions);
}

// Step 0 is where the machine begins. child is the script's own object, the same one whose
// children AllMembersDead_1 examines.
void Level::onCreate() {
    ripeat = 0;
    bossGenerated = miniBossGenerated = miniBossActive = false;
    child = &object();
}

// The viewport corners (0,0) and (1,1) become the world-space limits min and max. They are taken
// here and frameStep does not refresh them, so a later camera change does not move them.
void Level::start() {
    instance = this;
    engine::render::CameraView view = engine::render::mainView(world());
    max = view.viewportToWorld({1, 1});
    min = view.viewportToWorld({0, 0});
}

// The player is looked up again every frame, so a replaced player object is picked up without any
// notice.
void Level::frameStep(float) {
    target = world().findWithTag("Player");
    // _onPlay is a one-shot request: it is cleared as soon as StartLevel is started, otherwise
    // every frame would start the mission again. Without a manager the request is not read, but
    // the flagship lookups still run.
    if (ManagerGeneraly* m = manager(); m && m->_onPlay) {
        startRoutine("StartLevel");
        m->_onPlay = false;
    }
    // The flagship probe: which object is the mini-boss or the boss while one is up.
    if (miniBossGenerated) targetMiniBoss = world().findWithTag("EnemyFlagShip");
    if (bossGenerated) targetMiniBoss = world().findWithTag("EnemyFlagShip");
}

// May be null; callers test the result, except copyCounts, which relies on the test in
// StartLevelGo.
ManagerGeneraly* Level::manager() const {
    return ManagerGeneraly::instance.get();
}

bool Level::AllMembersDead_1() const {
    return AllMembersDead(object());
}

// Puts the script and the manager back to the start of a mission. Without a manager nothing is
// reset, not even ripeat.
void Level::ResetStartMission() {
    ManagerGeneraly* m = manager();
    if (!m) return;
    m->displayBonus = 0;
    ripeat = 0;
    // Gates 16 and 17 rely on these flags; one left over from the last mission would open its gate
    // before the new flagship had appeared.
    bossGenerated = miniBossGenerated = false;
    m->levelActive = true;
    m->miniBossActive = false;
    // Gates 1 to 14 need this. Left false by an interrupted wave, it would keep them shut until
    // something else set it.
    EndWave = true;
    m->bossActive = false;
    m->score = 0;
    m->life = 2;
    missionCounted_ = false;
    // Called after score, life and the flags are set, so this and the calls below work on the new
    // mission's values and not on the last one's.
    m->SetText();
    m->LifeDecrease(0);
    m->MissionChange(0);
    m->ActivePlayer();
}

// The reset comes before the wait, so the old mission's values are gone during the pause. The
// first poll then finds ripeat at 0, whose gate is always open.
engine::Routine Level::StartLevel() {
    ResetStartMission();
    co_await engine::seconds(kStartSeconds);
    startRoutine("StartLevelGo");
}

// Maps the cleared count to a band: 12 is band 1, 13 is band 2, 25 is band 3 and 37 is band 4.
// Above kMaxCleared the answer is 0, meaning no band.
int Level::bandOf(int cleared) {
    if (cleared <= 12) return 1;
    if (cleared <= 24) return 2;
    if (cleared <= 36) return 3;
    if (cleared <= kMaxCleared) return 4;
    return 0;
}

// Tells whether a step may begin now. It only reads state, so a closed gate can be asked again at
// the next poll.
bool Level::gateOpen(int step) const {
    if (step == 0) return true;
    // An empty object is not enough here: EndWave must be true as well.
    if (step >= 1 && step <= 14) return AllMembersDead_1() && EndWave;
    // The one step after 0 that looks at no flag, only at whether the object is empty.
    if (step == 15) return AllMembersDead_1();
    // The object is also empty before the mini-boss arrives, so the flag is what tells "defeated"
    // from "not yet there". The next gate uses bossGenerated in the same way.
    if (step == 16) return AllMembersDead_1() && miniBossGenerated;
    if (step == 17) return AllMembersDead_1() && bossGenerated;
    return false;
}

// Needs a manager, since the pointer is dereferenced without a test.
void Level::copyCounts() {
    ManagerGeneraly& m = *manager();
    if (m.challengeWorld < 0 || m.challengeWorld > kMaxCleared) {
        // Out of range no band matches and the machine would wait at step 0 for good.
        int kept = std::clamp(m.challengeWorld, 0, kMaxCleared);
        engine::log::warning("Level: challengeWorld " + std::to_string(m.challengeWorld) + " is outside 0.." +
                             std::to_string(kMaxCleared) + ", taken as " + std::to_string(kept));
        // Written back to the manager, so the next poll finds a value in range and the warning is
        // not repeated every quarter of a second. A count of -3 becomes 0, and one above the limit
        // becomes kMaxCleared.
        m.challengeWorld = kept;
    }
    // The script's own copies; a later change in the manager reaches them at the next copyCounts.
    level_ = m.challengeWorld;
    worlds_ = m.levelWorld;
}

// One poll: the step whose gate is open now, or a wait of 0.25 s and the next poll. The step runs under this
// routine's name, so stopping "StartLevelGo" stops it too.
engine::Routine Level::StartLevelGo() {
    // Without a manager the polling goes on, so one that appears later is still picked up.
    if (!manager()) return idlePoll();
    // Comes before the step is chosen, so the step starts from this poll's counts.
    copyCounts();
    // From kIdleStep on no gate is asked any more. While a gate is shut ripeat stays as it is: at
    // step 3 with an enemy pack still alive, each poll waits and asks for step 3 again.
    if (ripeat < kIdleStep && gateOpen(ripeat)) return stepRoutine(ripeat);
    return idlePoll();
}

engine::Routine Level::idlePoll() {
    // Logged at each idle poll while ripeat is 1, so it can appear many times during one wait.
    if (ripeat == 1) engine::log::info("TERMINE CASE 1");
    co_await rePoll();
}

// Hands back the chosen step's routine and leaves ripeat alone.
engine::Routine Level::stepRoutine(int step) {
    switch (step) {
        case 0:
            return Step_0();
        case 1:
            return Step_1();
        case 2:
            return Step_2();
        case 3:
            return Step_3();
        case 4:
            return Step_4();
        case 5:
            return Step_5();
        case 6:
            return Step_6();
        case 7:
            return Step_7();
        case 8:
            return Step_8();
        case 9:
            return Step_9();
        case 10:
            return Step_10();
        case 11:
            return Step_11();
        case 12:
            return Step_12();
        case 13:
            return Step_13();
        case 14:
            return Step_14();
        case 15:
            return Step_15();
        case 16:
            return Step_16();
        // gateOpen admits only 0 to 17, so this is step 17. A further step needs its own gate and
        // its own case, or it would end up here.
        default:
            return Step_17();
    }
}

// The cast drops any fraction, so a draw of 2.7 is kind 2. The check in describe refuses a range
// whose x is above its y.
void Level::drawMiniBossKind() {
    _typeMiniBoss = static_cast<int>(engine::random().range(_miniBoss.x, _miniBoss.y));
}

}  // namespace game
