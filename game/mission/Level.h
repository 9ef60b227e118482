#pragma once
// The mission script of a world scene. GO (`ManagerGeneraly._onPlay`) resets the mission and, 2 s later,
// starts the step machine: each run of "StartLevelGo" performs at most one step and starts the next run
// 0.25 s after it. Steps 1 to 14 play the waves of the mission band (by the missions cleared in this world),
// step 15 brings the mini-boss, step 16 counts the mission as cleared and flies the ship out or brings the
// world's boss, step 17 ends the world once the boss is dead. A wave that holds up the next step is a child
// of this object; a step begins only once no child has children left.
//
// Files: Level.cpp (data, creation, per-frame work, the reset and the poll), Level_steps.cpp (steps 0 to
// 14), Level_ending.cpp (steps 15 to 17, the mission and world end), Level_waves.cpp (the vertical pack
// operation and the stand-ins of the wave selectors and entrances).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"
#include "game/core/Player_Script.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class ManagerGeneraly;

class Level : public engine::Component {
public:
    using Templates = std::vector<engine::TemplateRef>;

    static constexpr int kMaxCleared = 50;
    static constexpr int kIdleStep = 18;  // after the world's last step: polls only
    static constexpr float kRePollSeconds = 0.25f;
    static constexpr float kStartSeconds = 2;

    static inline engine::Ref<Level> instance;

    // Template arrays of the waves, the scenery and the bosses.
    Templates BK_Second_Plane, background_Tile_Boss, tileObject_Single, tileObject_Multi, tileBk,
        tileBaseSpecial;
    Templates asteroids, meteors, meteorsSpecial, formation_Special;
    Templates waveEnemy_Vertical;  // only its last element is used
    Templates waveEnemy_Path, waveEnemy_Gosth, packsMiniBoss;
    engine::TemplateRef boss;
    Templates snake_Object, sinusoid_Object, special_Object_Harras, lateral_Object, zigZag_Object,
        miniFormationVertical, tireObject;

    engine::Ref<engine::Object> targetMiniBoss;   // the object tagged "EnemyFlagShip" while one is up
    engine::Ref<engine::Object> cloneBackground;  // the boss background tile made last
    std::vector<engine::Ref<engine::Object>> _cloneBk;
    int ripeat = 0;  // the step the next poll runs
    bool bossGenerated = false;
    bool miniBossGenerated = false;
    engine::Ref<engine::Object> target;  // the object tagged "Player", looked up every frame
    engine::Ref<engine::Object> child;   // this object: the parent of every wave that holds up a step
    engine::Vec2 max, min;               // the view's top-right and bottom-left corners in the world
    float offSet_2 = 0;
    int _typeMiniBoss = 0;
    float lifeMiniBoss = 0;
    bool miniBossActive = false;
    engine::Vec2 _timeSpawnBkBoss;
    int _typeEnemyVertical_1 = 0, _typeEnemyVertical_9 = 0, _typeEnemyVertical_10 = 0, _typeLateralEnemy = 0,
        _typeEnemyPaths = 0, _typeEnemyPathsCaotic = 0, _typeEnemySnake = 0, _typeZigZagEnemy = 0,
        _typeTireEnemy = 0, _typeGosthEnemy = 0, _typePortalsEnemy = 0, _typeFormationsRect = 0,
        _typeFormations = 0, _typeMiniFormations = 0, _typeSinusoid = 0;
    engine::Vec2 _miniBoss;  // the range the mini-boss kind is drawn from
    bool EndWave = false;    // the running step has finished

    // Until the real waves exist, every selector and entrance plays one vertical pack: a pattern drawn
    // from this list, with a count drawn from this range (both ends included), one enemy per interval.
    std::vector<std::string> placeholderPatterns;
    engine::Vec2 placeholderEnemies{3, 5};
    float placeholderInterval = 0.8f;

    static void describe(engine::Describe<Level>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    void ResetStartMission();
    bool AllMembersDead_1() const;

    // Timed routines started by name.
    engine::Routine StartLevel();
    engine::Routine StartLevelGo();
    engine::Routine MiniBossInst();
    engine::Routine BossInst();
    engine::Routine EndMissionPlayer();
    engine::Routine OutScenePlayer();
    engine::Routine Spawn_Tile_BK_SP();

    // The wave selectors.
    engine::Routine Asteroid_Meteors_Init_Functions();
    engine::Routine Asteroid_Meteors_Functions();
    engine::Routine Asteroid_Meteors_Intensive_Functions();
    engine::Routine Meteors_Special_Functions();
    engine::Routine Tire_Objects_Functions();
    engine::Routine Vertical_Init_Functions();
    engine::Routine Vertical_Functions();
    engine::Routine Vertical_Mini_Formation_Functions();
    engine::Routine Tile_Single_Functions();
    engine::Routine Tile_Multi_Functions();
    engine::Routine Tile_Base_Foregrounds_Functions();
    engine::Routine Gosth_Functions();
    engine::Routine Paths_Functions();
    engine::Routine Paths_Caotic_Functions();
    engine::Routine Lateral_Functions();
    engine::Routine Snake_Enemy_Functions();
    engine::Routine Sinusoid_Object_Functions();
    engine::Routine ZigZag_Object_Functions();
    engine::Routine Harras_Object_Functions();
    engine::Routine Formations_Functions();
    engine::Routine Formations_Rect_Functions();

    // The vertical pack operation: the last element of waveEnemy_Vertical at the world origin with the four
    // fields written, a child of this object when `state`; then waits time_spawn_enemy x num_enemies.
    engine::Routine Vertical_Enemy(int id_enemy, int num_enemies, std::string type, float time_spawn_enemy,
                                   bool state);

    // The band of M: 1 (12 or less), 2 (13..24), 3 (25..36), 4 (37..50); 0 above 50.
    static int bandOf(int cleared);
    // Whether the poll may perform `step` now.
    bool gateOpen(int step) const;

private:
    // Ends a step (or a poll): waits 0.25 s, then starts the next poll. A stopped machine never gets there.
    struct RePoll {
        Level& level;
        bool await_ready() const noexcept { return false; }
        void await_suspend(engine::Routine::Handle h) const {
            engine::seconds(kRePollSeconds).await_suspend(h);
        }
        void await_resume() const { level.startRoutine("StartLevelGo"); }
    };
    RePoll rePoll() { return RePoll{*this}; }

    ManagerGeneraly* manager() const;
    // Copies M and W for this run, bringing a cleared count outside 0..50 back into it (with a log line).
    void copyCounts();
    engine::Routine stepRoutine(int step);
    engine::Routine idlePoll();
    engine::Routine Step_0();
    engine::Routine Step_1();
    engine::Routine Step_2();
    engine::Routine Step_3();
    engine::Routine Step_4();
    engine::Routine Step_5();
    engine::Routine Step_6();
    engine::Routine Step_7();
    engine::Routine Step_8();
    engine::Routine Step_9();
    engine::Routine Step_10();
    engine::Routine Step_11();
    engine::Routine Step_12();
    engine::Routine Step_13();
    engine::Routine Step_14();
    engine::Routine Step_15();
    engine::Routine Step_16();
    engine::Routine Step_17();
    // Start a selector and go on, or run it and wait until it has finished.
    engine::RoutineHandle startSelector(const char* name) { return startRoutine(name); }
    engine::WaitRoutine run(const char* name) { return engine::routineEnded(startRoutine(name)); }
    void drawMiniBossKind();
    // The ship is gone, but neither dead nor waiting to respawn: a pending respawn is cancelled.
    bool shipAwayButAlive() const;
    engine::Routine shipLeaves(Player_Script::Player_State state);
    // The selector's name is a literal: kept as a pointer, so starting a wave makes no string.
    engine::Routine placeholderWave(const char* selector);
    engine::Routine placeholderEntrance(std::string entrance, bool isBoss);
    engine::WaitRoutine runPlaceholderPack();

    int level_ = 0;   // M, as this run copied it
    int worlds_ = 0;  // W, as this run copied it
    int selectOptions_10 = 0;
    bool missionCounted_ = false;  // step 16 counted this mission
};

}  // namespace game
