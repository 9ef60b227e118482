#pragma once
// A plain gun on an enemy's part: while its object is on it fires a pooled enemy bullet every `interval`
// seconds from where it stands, the way it faces. Its owner switches it on and off.

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class EnemyGun : public engine::Component {
public:
    std::string bullet = "Bullet_Enemy_3";  // the pool's bullet kind, by its template's name
    float interval = 0.25f;                 // seconds between shots, the first at switch-on
    engine::Vec3 scale{1, 1, 1};

    static void describe(engine::Describe<EnemyGun>& d);
    void onEnable() override;

    engine::Routine Fire();
};

}  // namespace game
