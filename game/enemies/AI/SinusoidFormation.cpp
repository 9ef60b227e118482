/*
 * Holds and registers the settings of a sine weave without applying them to anything.
 */
#include "game/enemies/AI/SinusoidFormation.h"

#include "engine/core/describe.h"

namespace game {

void SinusoidFormation::describe(engine::Describe<SinusoidFormation>& d) {
    using S = SinusoidFormation;
    d.field("speed", &S::speed)
        .field("sinAmplitude", &S::sinAmplitude)
        .field("sinFrequency", &S::sinFrequency)
        .field("speedMulti", &S::speedMulti)
        .field("sinMove", &S::sinMove)
        .field("horizontalOffset", &S::horizontalOffset)
        .field("time", &S::time);
}

// Overwrites the described `sinMove` and `time`, so values given for those two do not last past
// start.
void SinusoidFormation::start() {
    sinMove = false;
    time = 5;
}

}  // namespace game
