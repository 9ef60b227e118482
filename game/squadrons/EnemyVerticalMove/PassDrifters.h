#pragma once
// The drifters 39_40 and 46_47, one behaviour: falling plainly, every couple of seconds they may fire two
// passes of single shots along their muzzle points; drifting, one burst of volleys from all of them. 39_40
// shows its muzzle effect around every shot and volley; 46_47 has none.

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/squadrons/EnemyVerticalMove/NumberedDrifter.h"

namespace game {

class PassDrifter : public NumberedDrifter {
public:
    engine::Routine Shot();
    engine::Routine ShotsMulti();

protected:
    PassDrifter() : NumberedDrifter({}) {}
    template <class T>
    static void describePasses(engine::Describe<T>& d);

    engine::Ref<engine::Object> effect;  // optional: the muzzle effect child

private:
    void startKind() override;
    void fireFrom(const engine::Object& point);
};

class Enemy_39_40 final : public PassDrifter {
public:
    static void describe(engine::Describe<Enemy_39_40>& d);
};

class Enemy_46_47 final : public PassDrifter {
public:
    static void describe(engine::Describe<Enemy_46_47>& d);
};

}  // namespace game
