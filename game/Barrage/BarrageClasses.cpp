/*
 * Ties each barrage component type to the string name it is registered under, so that the engine
 * can match a name in the data to a class.
 */
#include "game/Barrage/BarrageClasses.h"

#include "engine/core/describe.h"
#include "game/Barrage/AlterationComponent.h"
#include "game/Barrage/BoostComponent.h"
#include "game/Barrage/BulletBuilder.h"
#include "game/Barrage/BulletComponent.h"
#include "game/Barrage/BulletEffector.h"
#include "game/Barrage/FlameComponent.h"
#include "game/Barrage/Gunner.h"
#include "game/Barrage/HomingComponent.h"
#include "game/Barrage/IntervalComponent.h"
#include "game/Barrage/Rolling.h"
#include "game/Barrage/TrailCollider2D.h"
#include "game/Barrage/WaveBulletComponent.h"

namespace game {

// Must run before data naming these classes is loaded. The strings are separate from the C++
// identifiers: a type can be renamed in code while its string stays, but changing a string cuts
// off the data that uses it.
void registerBarrageClasses() {
    using engine::registerClass;
    registerClass<BulletComponent>("BulletComponent");
    registerClass<WaveBulletComponent>("WaveBulletComponent");
    registerClass<Gunner>("Gunner");
    registerClass<BulletBuilder>("BulletBuilder");
    registerClass<AlterationComponent>("AlterationComponent");
    registerClass<BoostComponent>("BoostComponent");
    registerClass<FlameComponent>("FlameComponent");
    // Has no header of its own in the list above; its declaration arrives through one of the
    // others.
    registerClass<BoomComponent>("BoomComponent");
    registerClass<HomingComponent>("HomingComponent");
    registerClass<IntervalComponent>("IntervalComponent");
    registerClass<Rolling>("Rolling");
    registerClass<BulletEffector>("BulletEffector");
    registerClass<TrailCollider2D>("TrailCollider2D");
}

}  // namespace game
