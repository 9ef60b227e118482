#pragma once
// Marks a slot of a formation in the editor; nothing in play.

#include "engine/core/component.h"

namespace game {

class EnemyFormationPosition : public engine::Component {};

}  // namespace game
