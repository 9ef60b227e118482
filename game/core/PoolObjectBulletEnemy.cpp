/*
 * Supplies the enemies' bullets from lists of reusable copies, one list for each numbered kind.
 * The table kFields ties a kind number to its template index, its count and its list, so start(),
 * the data check and the lookups can treat the kinds alike. The named getters and makers only turn
 * a bullet name into that number. onCreate() must choose the scene's one instance before start()
 * fills the lists.
 */
#include "game/core/PoolObjectBulletEnemy.h"

#include <stdexcept>
#include <string>

#include "engine/core/describe.h"
#include "engine/core/world.h"

namespace game {

using P = PoolObjectBulletEnemy;

// Kind k sits in row k - 1, so the order of rows is the numbering that the getters rely on. A new
// kind needs a row here, a larger kKinds and its two fields in describe(). If kKinds grew without
// a row, the language would fill the gap with null member pointers, which must not be
// dereferenced.
const std::array<P::KindFields, P::kKinds> P::kFields{{
    {&P::iD_1, &P::istanceNumberBullet_1, &P::istanzePrefabBullet_1},
    {&P::iD_2, &P::istanceNumberBullet_2, &P::istanzePrefabBullet_2},
    {&P::iD_3, &P::istanceNumberBullet_3, &P::istanzePrefabBullet_3},
    {&P::iD_4, &P::istanceNumberBullet_4, &P::istanzePrefabBullet_4},
    {&P::iD_5, &P::istanceNumberBullet_5, &P::istanzePrefabBullet_5},
    {&P::iD_6, &P::istanceNumberBullet_6, &P::istanzePrefabBullet_6},
    {&P::iD_7, &P::istanceNumberBullet_7, &P::istanzePrefabBullet_7},
    {&P::iD_8, &P::istanceNumberBullet_8, &P::istanzePrefabBullet_8},
    {&P::iD_9, &P::istanceNumberBullet_9, &P::istanzePrefabBullet_9},
    {&P::iD_10, &P::istanceNumberBullet_10, &P::istanzePrefabBullet_10},
    {&P::iD_11, &P::istanceNumberBullet_11, &P::istanzePrefabBullet_11},
    {&P::iD_12, &P::istanceNumberBullet_12, &P::istanzePrefabBullet_12},
    {&P::iD_13, &P::istanceNumberBullet_13, &P::istanzePrefabBullet_13},
    {&P::iD_14, &P::istanceNumberBullet_14, &P::istanzePrefabBullet_14},
}};

void PoolObjectBulletEnemy::describe(engine::Describe<PoolObjectBulletEnemy>& d) {
    // One template list serves all kinds; each iD_ below is an index into it, and two kinds may
    // name the same entry.
    d.field("prefabBullet", &P::prefabBullet);
    d.field("iD_1", &P::iD_1).field("istanceNumberBullet_1", &P::istanceNumberBullet_1);
    d.field("iD_2", &P::iD_2).field("istanceNumberBullet_2", &P::istanceNumberBullet_2);
    d.field("iD_3", &P::iD_3).field("istanceNumberBullet_3", &P::istanceNumberBullet_3);
    d.field("iD_4", &P::iD_4).field("istanceNumberBullet_4", &P::istanceNumberBullet_4);
    d.field("iD_5", &P::iD_5).field("istanceNumberBullet_5", &P::istanceNumberBullet_5);
    d.field("iD_6", &P::iD_6).field("istanceNumberBullet_6", &P::istanceNumberBullet_6);
    d.field("iD_7", &P::iD_7).field("istanceNumberBullet_7", &P::istanceNumberBullet_7);
    d.field("iD_8", &P::iD_8).field("istanceNumberBullet_8", &P::istanceNumberBullet_8);
    d.field("iD_9", &P::iD_9).field("istanceNumberBullet_9", &P::istanceNumberBullet_9);
    d.field("iD_10", &P::iD_10).field("istanceNumberBullet_10", &P::istanceNumberBullet_10);
    d.field("iD_11", &P::iD_11).field("istanceNumberBullet_11", &P::istanceNumberBullet_11);
    d.field("iD_12", &P::iD_12).field("istanceNumberBullet_12", &P::istanceNumberBullet_12);
    d.field("iD_13", &P::iD_13).field("istanceNumberBullet_13", &P::istanceNumberBullet_13);
    d.field("iD_14", &P::iD_14).field("istanceNumberBullet_14", &P::istanceNumberBullet_14);
    // A kind pointing past the list would only show when its first bullet is asked for; refuse the data.
    d.check([](const P& p) -> std::string {
        // Entries are checked even if no kind points at them.
        for (const auto& t : p.prefabBullet)
            if (!t) return "prefabBullet has an empty entry";
        // Counting starts at 1 so that messages match the field names. With five templates, iD_3 =
        // 4 passes and iD_3 = 5 is refused as "iD_3 is not an index of prefabBullet".
        for (int k = 1; k <= kKinds; ++k) {
            const KindFields& f = kFields[static_cast<std::size_t>(k - 1)];
            int id = p.*f.id;
            if (id < 0 || id >= static_cast<int>(p.prefabBullet.size()))
                return "iD_" + std::to_string(k) + " is not an index of prefabBullet";
            if (p.*f.count < 0) return "istanceNumberBullet_" + std::to_string(k) + " cannot be negative";
        }
        return {};
    });
}

// A second pool leaves the existing instance alone, marks itself and asks to be destroyed; the
// mark keeps its start() from filling lists.
void PoolObjectBulletEnemy::onCreate() {
    if (PoolObjectBulletEnemy* other = instance.get(); other && other != this) {
        duplicate_ = true;
        world().destroy(object());
        return;
    }
    instance = this;
    childPool = object();
}

void PoolObjectBulletEnemy::start() {
    if (duplicate_) return;
    // Every kind is filled, whichever ship the player has selected.
    for (int k = 1; k <= kKinds; ++k)
        fill(kind(k), templateOf(k));
}

ObjectPool::Kind PoolObjectBulletEnemy::kind(int k) {
    // at() checks the number: k = 0 becomes -1, which turns into a huge unsigned index and throws
    // std::out_of_range. The plain index into origins_ is reached only after that check.
    const KindFields& f = kFields.at(static_cast<std::size_t>(k - 1));
    return {this->*f.count, this->*f.list, origins_[static_cast<std::size_t>(k - 1)]};
}

const engine::TemplateRef& PoolObjectBulletEnemy::templateOf(int k) const {
    int id = this->*kFields.at(static_cast<std::size_t>(k - 1)).id;
    // The test is repeated at each lookup, so an iD_ changed after the data was checked throws
    // instead of reading outside the list.
    if (id < 0 || id >= static_cast<int>(prefabBullet.size()))
        throw std::out_of_range("PoolObjectBulletEnemy: iD_" + std::to_string(k) +
                                " is not an index of prefabBullet");
    return prefabBullet[static_cast<std::size_t>(id)];
}

// The literal is the kind number, so iD_1 decides which template this bullet is made from,
// whatever the method's name says.
engine::Object& P::GetObject_Enemy_BulletEnemyArcYellow_1() {
    return take(1);
}
engine::Object& P::GetObject_Enemy_BulletEnemyCircleBiColor_Red() {
    return take(2);
}
engine::Object& P::GetObject_Enemy_BossBullet_1() {
    return take(3);
}
engine::Object& P::GetObject_Enemy_BossBullet_2() {
    return take(4);
}
// Kind numbers do not follow the names: this Boss_2 bullet is kind 5, while BossBullet_2 is kind
// 4.
engine::Object& P::GetObject_Enemy_Bullet_Boss_2() {
    return take(5);
}
engine::Object& P::GetObject_Enemy_Bullet_Boss_3() {
    return take(6);
}
engine::Object& P::GetObject_Enemy_Bullet_Boss_4() {
    return take(7);
}
engine::Object& P::GetObject_Enemy_Bullet_Enemy_3() {
    return take(8);
}
engine::Object& P::GetObject_Enemy_Bullet_Mini_Boss_1() {
    return take(9);
}
engine::Object& P::GetObject_Enemy_BulletEnemy_1() {
    return take(10);
}
engine::Object& P::GetObject_Enemy_BulletEnemy_2() {
    return take(11);
}
engine::Object& P::GetObject_Enemy_BulletEnemyCircleViolet() {
    return take(12);
}
// The third BossBullet is kind 13, far from kinds 3 and 4 of the first two.
engine::Object& P::GetObject_Enemy_BossBullet_3() {
    return take(13);
}
engine::Object& P::GetObject_Enemy_SpikeBullet_1() {
    return take(14);
}

// Each maker must pass the same number as the getter with the matching name, or the added copy
// would join another bullet's list.
engine::Object& P::InstanceObject_Enemy_BulletEnemyArcYellow_1() {
    return makeOne(1);
}
engine::Object& P::InstanceObject_Enemy_BulletEnemyCircleBiColor_Red() {
    return makeOne(2);
}
engine::Object& P::InstanceObject_Enemy_BossBullet_1() {
    return makeOne(3);
}
engine::Object& P::InstanceObject_Enemy_BossBullet_2() {
    return makeOne(4);
}
engine::Object& P::InstanceObject_Enemy_Bullet_Boss_2() {
    return makeOne(5);
}
engine::Object& P::InstanceObject_Enemy_Bullet_Boss_3() {
    return makeOne(6);
}
engine::Object& P::InstanceObject_Enemy_Bullet_Boss_4() {
    return makeOne(7);
}
engine::Object& P::InstanceObject_Enemy_Bullet_Enemy_3() {
    return makeOne(8);
}
engine::Object& P::InstanceObject_Enemy_Bullet_Mini_Boss_1() {
    return makeOne(9);
}
engine::Object& P::InstanceObject_Enemy_BulletEnemy_1() {
    return makeOne(10);
}
engine::Object& P::InstanceObject_Enemy_BulletEnemy_2() {
    return makeOne(11);
}
engine::Object& P::InstanceObject_Enemy_BulletEnemyCircleViolet() {
    return makeOne(12);
}
engine::Object& P::InstanceObject_Enemy_BossBullet_3() {
    return makeOne(13);
}
// Kind 14 is the last row of kFields.
engine::Object& P::InstanceObject_Enemy_SpikeBullet_1() {
    return makeOne(14);
}

}  // namespace game
