// The roll routine every lateral member but the two timer ones runs, and its volleys.
#include "engine/core/random.h"
#include "engine/render/animator.h"
#include "game/core/PoolObjectBulletEnemy.h"
#include "game/squadrons/Enemy_Lateral/LateralEnemy.h"
#include "game/squadrons/SquadronKit.h"

namespace game {

// The name goes along with the data so that roll can start the next run under it.
engine::Routine LateralEnemy::BulletSpawn() {
    return roll(kind_->rollName, *kind_->roll);
}

engine::Routine LateralEnemy::BulletSpawn_Second() {
    return roll(kind_->secondName, *kind_->second);
}

// Both name and r are used again after the waits, so they must point to data that outlives the
// run. The player and shotChange are read only once the first wait is over, so the roll goes by
// their values at that moment.
engine::Routine LateralEnemy::roll(const char* name, const RollRoutine& r) {
    auto& rnd = engine::random();
    // The gun of this run; the array was checked at load to hold at least one.
    engine::Ref<engine::Object> theGun = gunSingle;
    // Both ends of the integer range can be drawn, hence size() - 1: three guns give index 0, 1 or
    // 2.
    if (r.picksGun) theGun = gun[static_cast<std::size_t>(rnd.range(0, static_cast<int>(gun.size()) - 1))];
    co_await engine::seconds(rnd.range(2.0f, 4.0f));
    if (squadron::attackRoll(player.get(), static_cast<float>(shotChange))) {
        for (const RollStep& s : r.attack) {
            switch (s.op) {
                case RollStep::Op::Attack:
                    canAttak = s.on;
                    break;
                case RollStep::Op::Wait:
                    co_await engine::seconds(s.seconds);
                    break;
                case RollStep::Op::WaitWhole:
                    co_await engine::seconds(static_cast<float>(rnd.range(s.low, s.high)));
                    break;
                case RollStep::Op::Animation:
                    setAnimation(s.param, s.on);
                    break;
                case RollStep::Op::Volleys:
                    for (int i = 0; i < s.count; ++i) {
                        // A pause of 0 is skipped rather than awaited. The aimed volleys therefore
                        // begin as soon as the step before them ends, and the downward ones go on
                        // to the next without a second pause.
                        if (s.seconds > 0) co_await engine::seconds(s.seconds);
                        if (s.volley->aimed)
                            aimedVolley();
                        else
                            downwardVolley(*s.volley);
                        if (s.after > 0) co_await engine::seconds(s.after);
                    }
                    break;
                case RollStep::Op::Gun:
                    // The choice is local to the run, so the gun switched off is the one that was
                    // switched on. It is tested at each use because waits lie in between and the
                    // object may be gone by then.
                    if (theGun) theGun->setActive(s.on);
                    break;
            }
        }
    } else {
        co_await engine::seconds(r.idle);
    }
    // Reached after both outcomes of the roll. Only flag and animation steps act here; a wait,
    // volley or gun step placed in a closing list would be passed over silently.
    for (const RollStep& s : r.closing) {
        if (s.op == RollStep::Op::Attack) canAttak = s.on;
        if (s.op == RollStep::Op::Animation) setAnimation(s.param, s.on);
    }
    // A fresh routine instead of a loop, so the gun is drawn again for the next run.
    startRoutine(name, roll(name, r));
}

void LateralEnemy::setAnimation(const char* param, bool on) {
    if (auto* a = anim.get()) a->setParameter(param ? engine::Name(param) : parAnimName_, on);
}

// Needs no ship: each live muzzle flashes and fires along its own up direction, read at this
// moment.
void LateralEnemy::downwardVolley(const Volley& v) {
    for (const auto& point : pointSpawn) {
        if (!point) continue;
        squadron::muzzleFlash(*point, v.flashScale);
        Placement at = Placement::at(*point);
        at.scale = v.bulletScale;
        at.velocity = engine::Vec2{0, -1};
        squadron::fireAlong(&PoolObjectBulletEnemy::GetObject_Enemy_Bullet_Mini_Boss_1, at,
                            point->transform().up());
    }
}

// The ship is tested here, not by the run, so if it vanishes in mid-attack the remaining volleys
// fire nothing while their pauses still pass.
void LateralEnemy::aimedVolley() {
    for (const auto& point : pointSpawn) {
        if (!point || !player) continue;
        squadron::fireAt(&PoolObjectBulletEnemy::GetObject_Enemy_BossBullet_1, Placement::unturnedAt(*point),
                         player->transform().position().xy());
    }
}

}  // namespace game
