/*
 * Plays one wave pattern of enemies and removes the pack when they are gone. start() measures the
 * view and calls Spawn(), which looks type up in kPatterns and starts the matching routine by
 * name. The routines place enemies through spawn(), which makes them children of the pack, and
 * wait between rows with co_await. After its last wait a routine sets allMemGen; from then on
 * frameStep() checks for survivors each frame and asks for the pack's destruction once. The same
 * table answers cannotPlay() and the load check in describe().
 */
#include "game/mission/PackPrefab_1.h"

#include <array>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/enemies/EnemyController.h"
#include "game/mission/AllMembersDead.h"
#include "game/mission/TemplateAt.h"

namespace game {
namespace {

using Templates = PackPrefab_1::Templates;

// Ties a pattern's name to the routine that plays it and to the template array it draws from. The
// array is a pointer to member, so one constant table serves all packs.
struct Pattern {
    const char* type;
    const char* routine;
    Templates PackPrefab_1::*array;
    const char* arrayName;
    bool fixedThree;  // uses elements 0, 1 and 2 whatever the enemy index
};

// The routines name their array again in their own bodies, so a change of array must be made in
// both places or cannotPlay() will check the wrong one. The routine strings must match those given
// to d.routine() in describe().
const std::array<Pattern, 10> kPatterns{{
    {"Type_1", "SpawnsEnemies_Type_1", &PackPrefab_1::enemies_1, "enemies_1", false},
    {"Type_2", "SpawnsEnemies_Type_2", &PackPrefab_1::enemies_1, "enemies_1", false},
    {"Type_3", "SpawnsEnemies_Type_3", &PackPrefab_1::enemies_1, "enemies_1", false},
    {"Type_4", "SpawnsEnemies_RandomX_Special", &PackPrefab_1::enemies_2, "enemies_2", true},
    {"Type_5", "SpawnsEnemies_Type_5", &PackPrefab_1::enemies_1, "enemies_1", false},
    {"Type_6", "SpawnsEnemies_Type_6", &PackPrefab_1::enemies_1, "enemies_1", false},
    {"Type_7", "SpawnsEnemies_Type_7", &PackPrefab_1::enemies_3, "enemies_3", false},
    {"Type_8", "SpawnsEnemies_Type_8", &PackPrefab_1::enemies_1, "enemies_1", false},
    {"Type_9", "SpawnsEnemies_Type_9", &PackPrefab_1::enemies_4, "enemies_4", false},
    {"Type_10", "SpawnsEnemies_Type_10", &PackPrefab_1::enemies_5, "enemies_5", false},
}};

// Compares the whole name, case included, and returns a pointer into the constant table, which
// stays valid for the whole run; null means no such pattern.
const Pattern* patternOf(const std::string& type) {
    for (const Pattern& p : kPatterns)
        if (type == p.type) return &p;
    return nullptr;
}

// "Type_5" and "Type_6" enter higher, and wait a fixed time between rows.
constexpr float kDiagonalAbove = 5;
// Replaces timeSpawnEnemy for the diagonals: 4 rows take 4 x 3 s, plus the closing 2 s, so 14 s
// whatever the interval says.
constexpr float kDiagonalRowSeconds = 3;
constexpr float kFallingDiagonalSpeed = 1.4f;
// "Type_8": the arrow's centres, its rows' half widths and the time between rows.
constexpr std::array<float, 3> kArrowCentres{0, -1.5f, 1.5f};
// Indexed by row, so it needs as many entries as the largest row count "Type_8" can draw, which is
// 4. Around the centre 1.5, row 2 puts its pair at 0.45 and 2.55.
constexpr std::array<float, 4> kArrowHalfWidths{0, 0.45f, 1.05f, 1.65f};
constexpr float kArrowRowSeconds = 0.25f;
// "Type_4": the second enemy joins the pack this much later.
constexpr float kSpecialJoinSeconds = 6;

// The argument types choose between the two overloads: draw(3, 5) gives a whole number, draw(0.6f,
// 0.7f) a float. Mixing an int with a float is ambiguous and does not compile.
int draw(int a, int b) {
    return engine::random().range(a, b);
}
float draw(float a, float b) {
    return engine::random().range(a, b);
}

// Written on the enemy in the frame it is made, before it starts and reads it.
void setEnemySpeed(engine::Object& enemy, float speed) {
    // An enemy without an EnemyController is left as it is, with no log line.
    if (auto* e = enemy.getComponent<EnemyController>()) e->speedEnemy = speed;
}

}  // namespace

// Static, so that the load check can test a name without a running pack. The returned text is a
// literal from the table and needs no freeing.
const char* PackPrefab_1::routineOf(const std::string& pattern) {
    const Pattern* p = patternOf(pattern);
    return p ? p->routine : nullptr;
}

// Tests the name first, then the index, then the array's size. It counts templates but does not
// look for empty elements; the check in describe() does that.
std::string PackPrefab_1::cannotPlay(const std::string& pattern, int enemyIndex) const {
    const Pattern* p = patternOf(pattern);
    if (!p) return "\"" + pattern + "\" is not one of Type_1..Type_10";
    // Index 2 of "Type_7" needs 3 templates in enemies_3, while "Type_4" needs 3 whatever the
    // index.
    std::size_t needed = p->fixedThree ? 3 : static_cast<std::size_t>(enemyIndex) + 1;
    // Must come before the size test: an index of -1 makes needed wrap round to 0, which any array
    // would satisfy.
    if (!p->fixedThree && enemyIndex < 0) return "enemy index " + std::to_string(enemyIndex) + " is below 0";
    if ((this->*(p->array)).size() < needed)
        return std::string(p->arrayName) + " needs " + std::to_string(needed) + " templates for " + pattern;
    return {};
}

void PackPrefab_1::describe(engine::Describe<PackPrefab_1>& d) {
    using P = PackPrefab_1;
    // Only the settings are described. The view bounds, posX, the block size and allMemGen are
    // working state that the pack fills in itself.
    d.field("enemies_1", &P::enemies_1)
        .field("enemies_2", &P::enemies_2)
        .field("enemies_3", &P::enemies_3)
        .field("enemies_4", &P::enemies_4)
        .field("enemies_5", &P::enemies_5)
        .field("type", &P::type)
        .field("enemyType", &P::enemyType)
        .field("numEnemies_1", &P::numEnemies_1)
        .field("timeSpawnEnemy", &P::timeSpawnEnemy);
    // Returns the first problem found as text; an empty string means the data passes.
    d.check([](const P& p) -> std::string {
        // The pairs hold pointers to the arrays, so no template list is copied for the check.
        for (auto [array, name] : {std::pair{&p.enemies_1, "enemies_1"}, std::pair{&p.enemies_2, "enemies_2"},
                                   std::pair{&p.enemies_3, "enemies_3"}, std::pair{&p.enemies_4, "enemies_4"},
                                   std::pair{&p.enemies_5, "enemies_5"}})
            if (std::string e = emptyElement(*array, name); !e.empty()) return e;
        // An empty enemies_2 is accepted, since a pack that never plays "Type_4" has no use for
        // it; one or two elements are not.
        if (!p.enemies_2.empty() && p.enemies_2.size() < 3)
            return "enemies_2 needs the three enemies of Type_4";
        // An empty type passes because Level::Vertical_Enemy writes the type after the pack is
        // made.
        if (!p.type.empty() && !routineOf(p.type)) return "type must be one of Type_1..Type_10";
        return {};
    });
    // Spawn() starts routines by these names, so one left out here could not be found through the
    // table.
    d.routine("SpawnsEnemies_Type_1", &P::SpawnsEnemies_Type_1)
        .routine("SpawnsEnemies_Type_2", &P::SpawnsEnemies_Type_2)
        .routine("SpawnsEnemies_Type_3", &P::SpawnsEnemies_Type_3)
        .routine("SpawnsEnemies_RandomX_Special", &P::SpawnsEnemies_RandomX_Special)
        .routine("SpawnsEnemies_Type_5", &P::SpawnsEnemies_Type_5)
        .routine("SpawnsEnemies_Type_6", &P::SpawnsEnemies_Type_6)
        .routine("SpawnsEnemies_Type_7", &P::SpawnsEnemies_Type_7)
        .routine("SpawnsEnemies_Type_8", &P::SpawnsEnemies_Type_8)
        .routine("SpawnsEnemies_Type_9", &P::SpawnsEnemies_Type_9)
        .routine("SpawnsEnemies_Type_10", &P::SpawnsEnemies_Type_10);
}

// Sets child before anything is spawned, as spawn() uses it as the parent of the enemies.
void PackPrefab_1::onCreate() {
    posX = 0;
    allMemGen = false;
    child = &object();
}

void PackPrefab_1::start() {
    // The bounds are read before Spawn(), since the routines place enemies by them. They are taken
    // once, so a camera that moves later does not shift the entry points.
    engine::render::CameraView view = engine::render::mainView(world());
    minX = view.viewportToWorld({0, 0}).x;
    maxX = view.viewportToWorld({1, 0}).x;
    maxY = view.viewportToWorld({0, 1}).y;
    Spawn();
}

void PackPrefab_1::frameStep(float) {
    // Without the allMemGen test the pack would be destroyed in any gap where the enemies so far
    // are dead but more are due. A routine that leaves early through co_return does not set the
    // flag, and this line then returns on every frame.
    if (destroyAsked_ || !allMemGen || !AllMembersDead()) return;
    // Once asked the deadline stands: nothing is spawned after allMemGen, so asking again changes nothing.
    destroyAsked_ = true;
    world().destroy(object(), kDestroyDelay);
}

bool PackPrefab_1::AllMembersDead() const {
    // The game:: qualifier is required: inside the class the plain name finds this member, which
    // takes no argument.
    return game::AllMembersDead(object());
}

void PackPrefab_1::Spawn() {
    if (const char* routine = routineOf(type)) {
        startRoutine(routine);
        return;
    }
    // Nothing will ever be spawned: the pack stays empty and holds up nothing, but say why.
    engine::log::error("PackPrefab_1: unknown type \"" + type + "\", nothing spawned");
}

engine::Object* PackPrefab_1::spawn(const Templates& array, const char* arrayName, int index, engine::Vec2 at,
                                    bool member) {
    const engine::TemplateRef* t = templateAt(array, index, "PackPrefab_1", arrayName);
    if (!t) return nullptr;
    engine::Object* enemy = world().instantiate(*t, engine::Vec3{at.x, at.y, 0}, 0.0f);
    // An enemy made with member false stays outside the pack, so its survival does not hold the
    // pack back until it is given a parent.
    if (enemy && member) enemy->setParent(child.get() ? child.get() : &object(), true);
    return enemy;
}

engine::Routine PackPrefab_1::SpawnsEnemies_Type_1() {
    // Drawn once, before the loop, so all the enemies come down in one column. The margin of 1
    // keeps them off the edges: a view from -3 to 3 gives an x from -2 to 2.
    float x = draw(minX + 1, maxX - 1);
    for (int i = 0; i < numEnemies_1; ++i) {
        if (!spawn(enemies_1, "enemies_1", enemyType, {x, entryY()})) co_return;
        co_await engine::seconds(timeSpawnEnemy);
    }
    co_await engine::seconds(0.5f);
    // With 5 enemies at 0.4 s this is reached after 2 s of spawning and 0.5 s more.
    allMemGen = true;
}

engine::Routine PackPrefab_1::SpawnsEnemies_Type_2() {
    return scattered(enemies_1, "enemies_1", 1);
}
engine::Routine PackPrefab_1::SpawnsEnemies_Type_10() {
    return scattered(enemies_5, "enemies_5", 1);
}

// The array is held by reference across the waits, so it must live as long as the routine; both
// callers pass a member of this pack.
engine::Routine PackPrefab_1::scattered(const Templates& array, const char* arrayName, float finalWait) {
    for (int i = 0; i < numEnemies_1; ++i) {
        // The x is drawn anew inside the loop, which is what sets this apart from the single
        // column of "Type_1".
        if (!spawn(array, arrayName, enemyType, {draw(minX + 1, maxX - 1), entryY()})) co_return;
        co_await engine::seconds(timeSpawnEnemy);
    }
    co_await engine::seconds(finalWait);
    allMemGen = true;
}

engine::Routine PackPrefab_1::SpawnsEnemies_Type_3() {
    // The row length is drawn once and shared by all rows, while the start column is drawn for
    // each. With minX -3, n 4 and a 2 a row stands at -1, 0, 1 and 2. Here numEnemies_1 counts
    // rows, so 3 such rows make 12 enemies.
    int n = draw(2, 5);
    for (int row = 0; row < numEnemies_1; ++row) {
        int a = draw(1, 2);
        for (int i = 0; i < n; ++i)
            if (!spawn(enemies_1, "enemies_1", enemyType, {minX + static_cast<float>(a + i), entryY()}))
                co_return;
        co_await engine::seconds(timeSpawnEnemy);
    }
    co_await engine::seconds(3);
    allMemGen = true;
}

// Plays a fixed script of three enemies at x 0 and reads neither enemyType, numEnemies_1 nor
// timeSpawnEnemy. The flag is set after 6 + 5 = 11 s, so the pack outlives the first enemy even if
// that one dies early.
engine::Routine PackPrefab_1::SpawnsEnemies_RandomX_Special() {
    numEnemiesSpecial = 3;
    engine::Vec2 at{0, entryY()};
    if (!spawn(enemies_2, "enemies_2", 0, at)) co_return;
    // The second one flies alone at first: it joins the pack only if it is still there.
    engine::Ref<engine::Object> late = spawn(enemies_2, "enemies_2", 1, at, false);
    if (!late) co_return;
    co_await engine::seconds(kSpecialJoinSeconds);
    // The handle is asked again after the wait because the enemy may have been destroyed
    // meanwhile; a raw pointer kept from before could dangle.
    if (engine::Object* o = late.get()) o->setParent(&object(), true);
    if (!spawn(enemies_2, "enemies_2", 2, at)) co_return;
    co_await engine::seconds(5);
    allMemGen = true;
}

engine::Routine PackPrefab_1::SpawnsEnemies_Type_5() {
    return diagonals(1, false);
}
engine::Routine PackPrefab_1::SpawnsEnemies_Type_6() {
    return diagonals(-1, true);
}

// Each row is spawned within one frame, and its slant comes from the heights alone: every step
// right moves the next enemy up or down by slope.
engine::Routine PackPrefab_1::diagonals(float slope, bool setSpeed) {
    int n = draw(3, 5);
    for (int row = 0; row < numEnemies_1; ++row) {
        int a = draw(1, 2);
        for (int i = 0; i < n; ++i) {
            float fi = static_cast<float>(i);
            // The higher entry leaves room for the falling diagonal: with slope -1 the fifth enemy
            // starts at maxY + 5 - 4 = maxY + 1, still above the edge. From the usual 2 above it
            // would start inside the view.
            engine::Object* e =
                spawn(enemies_1, "enemies_1", enemyType,
                      {minX + static_cast<float>(a) + fi, maxY + kDiagonalAbove + slope * fi});
            if (!e) co_return;
            if (setSpeed) setEnemySpeed(*e, kFallingDiagonalSpeed);
        }
        co_await engine::seconds(kDiagonalRowSeconds);
    }
    co_await engine::seconds(2);
    allMemGen = true;
}

// Builds a whole block in one frame, numEnemies_1 rows high, so timeSpawnEnemy plays no part.
engine::Routine PackPrefab_1::SpawnsEnemies_Type_7() {
    numRig = numEnemies_1;
    numCol = draw(3, 5);
    // One speed is drawn for the whole block; a draw for each enemy would pull the formation
    // apart.
    float s = draw(0.6f, 0.7f);
    engine::render::CameraView view = engine::render::mainView(world());
    // The left column stands one numCol-th of the way across the view, the others one unit apart.
    // In a view from -3 to 3 with 4 columns that gives -1.5, -0.5, 0.5 and 1.5. The division is
    // done in floats, as 1 / 4 in integers would be 0.
    float x0 = view.viewportToWorld({1.0f / static_cast<float>(numCol), 0}).x;
    float y1 = view.viewportToWorld({0, 1}).y + kEntryAbove;
    for (int i = 0; i < numCol; ++i) {
        for (int j = 0; j < numRig; ++j) {
            engine::Object* e = spawn(enemies_3, "enemies_3", enemyType,
                                      {x0 + static_cast<float>(i), y1 + static_cast<float>(j)});
            if (!e) co_return;
            setEnemySpeed(*e, s);
        }
    }
    co_await engine::seconds(2);
    allMemGen = true;
}

// Sends numEnemies_1 arrows, tip first. The row count is drawn once, so all arrows of a pack are
// the same size: 3 rows make 1 + 2 + 2 = 5 enemies.
engine::Routine PackPrefab_1::SpawnsEnemies_Type_8() {
    int rows = draw(2, 4);
    for (int f = 0; f < numEnemies_1; ++f) {
        // Kept in the member for the length of one arrow, so all its rows share the same centre.
        posX = kArrowCentres[static_cast<std::size_t>(draw(0, 2))];
        for (int k = 0; k < rows; ++k) {
            float half = kArrowHalfWidths[static_cast<std::size_t>(k)];
            // The tip's half width is 0, so the pair below would put two enemies on the same spot.
            if (k == 0) {
                if (!spawn(enemies_1, "enemies_1", enemyType, {posX, entryY()})) co_return;
            } else {
                if (!spawn(enemies_1, "enemies_1", enemyType, {posX - half, entryY()})) co_return;
                if (!spawn(enemies_1, "enemies_1", enemyType, {posX + half, entryY()})) co_return;
            }
            // All rows enter at the same height; this delay is what spaces them out behind the
            // tip. It also follows the last row, so the gap between arrows is timeSpawnEnemy plus
            // 0.25 s.
            co_await engine::seconds(kArrowRowSeconds);
        }
        co_await engine::seconds(timeSpawnEnemy);
    }
    co_await engine::seconds(1);
    allMemGen = true;
}

// Sends pairs down both sides, one unit in from each edge, so numEnemies_1 of 4 makes 8 enemies.
engine::Routine PackPrefab_1::SpawnsEnemies_Type_9() {
    for (int i = 0; i < numEnemies_1; ++i) {
        if (!spawn(enemies_4, "enemies_4", enemyType, {minX + 1, entryY()})) co_return;
        if (!spawn(enemies_4, "enemies_4", enemyType, {maxX - 1, entryY()})) co_return;
        co_await engine::seconds(timeSpawnEnemy);
    }
    co_await engine::seconds(0.5f);
    allMemGen = true;
}

}  // namespace game
