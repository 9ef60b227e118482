#pragma once
// The emptiness test of the wave packs and of the mission script: an object is empty when none of its direct
// children has a child of its own, and also when it has no children at all. Every enemy template carries at
// least one child object, so an enemy holds its pack while it exists; a spawn point or a path object holds it
// only while enemies ride on it; and, seen from the mission script, a pack holds the next step while it has
// any member at all.

namespace engine {
class Object;
}

namespace game {

// Stops at the first child that still has children.
bool AllMembersDead(const engine::Object& owner);

}  // namespace game
