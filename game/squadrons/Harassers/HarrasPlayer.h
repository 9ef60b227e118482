#pragma once
// A lone harasser: over and over it glides to a point near the ship and back to where it started, rests, and
// goes again; now and then it fires a red circle bullet. Finding the ship less than a unit above the bottom
// of the view, it stops moving for good and only fires.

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

class HarrasPlayer : public engine::Component {
public:
    static constexpr float kScatter = 0.5f;                      // around the aim point
    static constexpr float kLeastLead = 0.1f, kMostLead = 0.3f;  // up and right of the ship
    static constexpr float kFloor = 1;        // above the bottom of the view, for the ship to be chased
    static constexpr float kShotChance = 20;  // percent

    float maxDistance = 0;
    float moveTime = 0;     // of each glide, drawn once
    float waitTime = 0;     // after each return, drawn once
    int numberBullets = 0;  // not read
    float speedVert = 0;    // not read
    engine::Ref<engine::Object> player;
    engine::TemplateRef bulletPref;  // not read: its bullets come from the pool
    engine::Ref<engine::Object> spawnPoint;
    engine::Vec2 moveTimeValue;  // x lowest, y highest
    engine::Vec3 positionStart;  // every return ends here

    static void describe(engine::Describe<HarrasPlayer>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;

    engine::Routine RandomMove();
    engine::Routine ReturnMove();
    engine::Routine Shot();

private:
    // The glide time, with the warning when the design data gives none.
    float glideTime() const;
};

}  // namespace game
