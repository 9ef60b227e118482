#pragma once
// The vertical wave pack: one pattern of enemies entering from above the screen, chosen by `type`
// ("Type_1".."Type_10"). The mission script sets `type`, `enemyType`, `numEnemies_1` and `timeSpawnEnemy` in
// the frame it makes the pack; the pack reads them when it starts. Its enemies are its children; once the
// pattern is through (`allMemGen`) and none of them is left, the pack destroys itself.

#include <string>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class PackPrefab_1 : public engine::Component {
public:
    // Pooled: a pack is made for every wave, and its copies of the lists then reuse those of packs gone.
    using Templates = engine::PooledVector<engine::TemplateRef>;

    static constexpr float kDestroyDelay = 0.2f;
    static constexpr float kEntryAbove = 2;  // how far above the top edge most patterns enter

    Templates enemies_1;  // "Type_1", "Type_2", "Type_3", "Type_5", "Type_6", "Type_8"
    Templates enemies_2;  // the three enemies of "Type_4", by index 0, 1, 2
    Templates enemies_3;  // "Type_7"
    Templates enemies_4;  // "Type_9"
    Templates enemies_5;  // "Type_10"
    std::string type;
    int enemyType = 0;     // index into the pattern's array
    int numEnemies_1 = 0;  // enemies, rows, pairs or formations, by pattern
    float timeSpawnEnemy = 0;
    float minX = 0, maxX = 0, maxY = 0;
    float posX = 0;  // centre of the current "Type_8" arrow
    int numEnemiesSpecial = 0;
    bool allMemGen = false;
    engine::Ref<engine::Object> child;  // the pack's own object: the parent of every enemy
    int numCol = 0, numRig = 0;         // the "Type_7" block

    static void describe(engine::Describe<PackPrefab_1>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    bool AllMembersDead() const;
    // Starts the routine of the pattern `type` names; logs an unknown name.
    void Spawn();

    engine::Routine SpawnsEnemies_Type_1();
    engine::Routine SpawnsEnemies_Type_2();
    engine::Routine SpawnsEnemies_Type_3();
    engine::Routine SpawnsEnemies_RandomX_Special();
    engine::Routine SpawnsEnemies_Type_5();
    engine::Routine SpawnsEnemies_Type_6();
    engine::Routine SpawnsEnemies_Type_7();
    engine::Routine SpawnsEnemies_Type_8();
    engine::Routine SpawnsEnemies_Type_9();
    engine::Routine SpawnsEnemies_Type_10();

    // The routine each pattern name starts, or null for a name that is not one.
    static const char* routineOf(const std::string& pattern);
    // Why this pack cannot play `pattern` with the enemy index `enemyIndex` ("" when it can): for checks of
    // the data that hands it those values.
    std::string cannotPlay(const std::string& pattern, int enemyIndex) const;

private:
    // One enemy of element `index` at (x, y), unrotated, a member of the pack when `member`; null (logged)
    // for a bad index, which ends the calling routine.
    engine::Object* spawn(const Templates& array, const char* arrayName, int index, engine::Vec2 at,
                          bool member = true);
    float entryY() const { return maxY + kEntryAbove; }
    // "Type_2" and "Type_10": each enemy at its own x.
    engine::Routine scattered(const Templates& array, const char* arrayName, float finalWait);
    // "Type_5" and "Type_6": rows of diagonals rising (+1) or falling (-1) to the right.
    engine::Routine diagonals(float slope, bool setSpeed);

    bool destroyAsked_ = false;
};

}  // namespace game
