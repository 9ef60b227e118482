#pragma once
// What the numbered vertical drifters share: each draws once between a plain fall with a repeating `Shot`
// and the side drift with one drift attack; the ship is kept once found (switched off, it still counts), and
// the enemy goes by itself once it has fallen below the view. Its body gives it its fall; hits, death and the
// "Destructor" removal are the enemy component's.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/squadrons/EnemyVerticalFormation/VerticalDrift.h"

namespace engine {
class Body;
template <class T>
class Describe;
}  // namespace engine

namespace game {

class NumberedDrifter : public engine::Component {
public:
    engine::Ref<engine::Object> _playerShip;               // found by its tag while empty, then kept
    std::vector<engine::Ref<engine::Object>> spawnPoints;  // shot i fires from point i
    engine::Vec3 startPosition;
    int numberBullet = 0;  // points per volley, or shots per pass
    int numBulMulti = 0;   // volleys of the drift attack
    int canAttack = 0;     // percentage of the attack roll
    int selectType = 0;    // 0 plain fall, 1 drift
    bool isTack = false;
    bool isShotsMulti = false;

    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

protected:
    struct Traits {
        float removalBelow = 1;                  // units below the view
        bool driftFires = true;                  // the drift lets a drift attack fire
        const char* driftAttack = "ShotsMulti";  // started when it drifts; null: `Shot` runs in both
    };
    explicit NumberedDrifter(Traits traits) : traits_(traits) {}

    // The points and counts under their shared names; each kind adds its own.
    template <class T>
    static void describePoints(engine::Describe<T>& d, bool withBurst);
    std::string checkBody() const;
    std::string checkPoints() const;

    // Hooks: the kind's own parts, when created and when it starts; and what it runs once it has drawn.
    virtual void createKind() {}
    virtual void startKind() {}
    virtual void begin();

    // The roll of `Shot`: a kept ship and the chance.
    bool attackRoll() const;
    // After the drift has let the attack fire: its one roll, and the enemy inside the view's sides.
    bool driftAttackGoes() const;
    // numberBullet, but never past the last point.
    int shots() const;

private:
    Traits traits_;
    engine::Ref<engine::Body> _rb;
    VerticalDrift drift_;
};

}  // namespace game
