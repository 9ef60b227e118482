#pragma once
// Signing in before the first scene, for runs that start straight in a world scene (--sign-in anonymous):
// what the opening scene does after its sign-in button, without the scene.

#include "engine/core/world.h"

namespace game {

// Initialises the online services and signs in anonymously, waiting for both; false (logged) on failure.
bool signInBeforeFirstScene(engine::World& world);

}  // namespace game
