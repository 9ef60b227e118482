#pragma once
// How a run of the game is put together: the engine's parts and the game's classes in each new world, the
// optional sign-in before the first scene, and the engine's shutdown. The executable and the tests that
// drive whole runs share it.

#include "engine/runner/session.h"

namespace game {

engine::GameSetup gameSetup();

}  // namespace game
