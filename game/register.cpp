#include "game/register.h"

namespace game {

void registerClasses() {
    // Each subsystem adds its classes here as it lands.
}

}  // namespace game
