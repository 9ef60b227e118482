#pragma once
// Makes the vertical divers, the vertical drifters and the zig-zag evaders known to the data files.

namespace game {

void registerVerticalSquadronClasses();

}  // namespace game
