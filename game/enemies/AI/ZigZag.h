#pragma once
// The zig-zag enemy's movement and shots: it sinks in from above to 85 % of the screen height, then weaves
// left and right around its starting column while its evade routine drifts it up or down in small random
// steps, and fires the volleys its flags choose (the 34 volleys, the 27 rings, the spike volleys). It is
// removed once it falls 3 units below the view; hits and death are its enemy component's.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
template <class T>
class Describe;
namespace render {
class Animator;
}
}  // namespace engine

namespace game {

class ZigZag : public engine::Component {
public:
    static constexpr float kEntryHeight = 0.85f;  // of the screen, where the entry ends
    static constexpr float kEntryStep = 0.05f;    // sunk per physics step while entering
    static constexpr float kRemovalBelow = 3;     // units below the view
    static constexpr int kRingBullets = 25;

    float TotalChange = 0;       // half-width of the weave; a mini enemy draws it at start
    float ChangeInPosition = 0;  // sideways speed, units a second
    float posY = 0;              // drift per frame, down when positive
    bool isEnemyMulti_Tile = false;
    engine::Ref<engine::Object> pointSpawn_Enemy27;
    bool isEnemy_27_ZigZag = false;
    bool isEnemy_34_ZigZag = false;
    std::vector<engine::Ref<engine::Object>> pointSpawn_34;
    bool isEnemy_Spike_ZigZag = false;
    bool miniZigZag = false;

    static void describe(engine::Describe<ZigZag>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;
    void physicsStep(float step) override;

    engine::Routine Evade();
    engine::Routine EvadeMini();
    engine::Routine Evade_Multi_Tile();
    engine::Routine ShotsZigZag34();
    engine::Routine ShotsZigZag_27(int numBullets);
    engine::Routine ShotsZigZagSpike();

    float OrgPosition = 0;
    bool MoveLeft = false;
    bool canEvade = false;
    bool canActiveCoroutine = true;
    bool exitInvoke = true;
    engine::Vec2 startPoint;

private:
    void endEntry();
    float worldY(float viewportY) const;

    engine::Ref<engine::render::Animator> anim;
};

}  // namespace game
