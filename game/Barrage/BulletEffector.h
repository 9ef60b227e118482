#pragma once
// The sounds of a bullet: one when it is fired, one when it touches something.

#include "engine/audio/clip.h"
#include "engine/core/component.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class BulletEffector : public engine::Component {
public:
    engine::audio::Clip shootSound;
    engine::audio::Clip hitSound;

    static void describe(engine::Describe<BulletEffector>& d);
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void play(const engine::audio::Clip& clip);
};

}  // namespace game
