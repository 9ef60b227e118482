#pragma once
// Makes the bullet-emitter family known to the data files.

namespace game {

void registerBarrageClasses();

}  // namespace game
