#pragma once
// The component every enemy carries, whatever moves or fires it: its life and the bonus the world and the
// cleared missions add to it, its start velocity, which hits hurt it and by how much, and what its death
// gives (score, a pooled explosion, a drop). Mini-bosses, bosses and the largest snake feed the boss bar.
// The string `type` selects all of it. An enemy dies once: after its death, hits only use up the bullet.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"  // before queries.h, whose hit record needs the whole collider
#include "engine/physics/queries.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EnemyController : public engine::Component {
public:
    // Kinds by `type`, in the groups the hits tell apart.
    enum class Kind {
        Target,  // inert: only a "Destructor" removes it
        // Ordinary.
        Attack,
        Vertical,
        Path,
        Formation,
        Harras,
        ZigZag,
        Asteroid,
        HorizontalRight,
        HorizontalLeft,
        Tire,
        Meteor,
        Galaga,
        Galaga_3,  // formation waves
        Random,    // a mini-boss
        Boss,
        SnakeBoss,  // a snake head
        Unknown,
    };
    static Kind kindOf(const std::string& type);

    static constexpr int kScore = 100;
    static constexpr int kMiniBossScore = 1000;
    static constexpr float kLaserHitScale = 1.2f;

    engine::Ref<engine::Object> pointExplo;   // where a meteor bursts when the shield breaks it
    engine::Ref<engine::Object> shieldEnemy;  // the enemy's own shield, if it has one
    engine::Vec3 sizeHit{1, 1, 1};
    engine::Vec3 sizeExplosion{1, 1, 1};
    float speedEnemy = 1;
    float life = 1;
    std::string type = "enemyAttack";
    bool switchs = false;  // the enemy still has its death ahead of it
    bool isSnakeBoss = false, isSnakeMiniBoss = false, isSnakeMicroBoss = false, isSnakeNanoBoss = false;

    static void describe(engine::Describe<EnemyController>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

    // The world and cleared-mission bonus, once at start.
    void LifeAmount();
    // One frame of the ship's laser on this enemy.
    void LifeDecreaseLaser(const engine::RayHit& hit);

    Kind kind() const { return kind_; }
    bool dead() const { return dead_; }
    bool displaysLife() const { return displayLife; }

private:
    void bulletHit(engine::Object& bullet);
    void missileHit(engine::Object& missile);
    void shipContact(engine::Collider& ship);
    void shieldContact();

    // The deaths; each runs once.
    void ordinaryDeath(bool byMissile);
    void formationDeath();
    void miniBossDeath();
    // Removed without score or drop, after an explosion of the given kind.
    void destroyQuietly(bool explosion4, engine::Vec3 scale);
    bool claimDeath();
    void takeDelete();

    bool ordinary() const;
    bool formation() const { return kind_ == Kind::Galaga || kind_ == Kind::Galaga_3; }
    // The kinds whose hits lower the boss bar.
    bool feedsBar() const;
    void lowerBar(float amount);
    bool ownShieldUp() const;
    bool ownTagMeteor() const;
    void score(int points);
    void hitEffectHere(bool shieldHit);

    Kind kind_ = Kind::Attack;
    bool displayLife = false;
    bool dead_ = false;
};

}  // namespace game
