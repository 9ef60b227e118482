/*
 * Decides emptiness by looking for grandchildren, so a childless direct child does not keep its
 * owner occupied.
 */
#include "game/mission/AllMembersDead.h"

#include "engine/core/object.h"

namespace game {

bool AllMembersDead(const engine::Object& owner) {
    for (const engine::Object* member : owner.children())
        if (member->childCount() > 0) return false;
    return true;
}

}  // namespace game
