#pragma once
// The consent step of a player-account sign-in: where a phone would open the browser, we ask the player.
// The desktop window sets a prompt that shows a real question; without one (headless runs) the step approves
// and logs that it did, unless the setting "consent=decline" makes it decline.

#include <functional>

namespace engine::services {

// Called on the main loop; it calls answer (now or in a later frame) with the player's choice.
using ConsentPrompt = std::function<void(std::function<void(bool approved)> answer)>;

// An empty prompt restores the default.
void setConsentPrompt(ConsentPrompt prompt);
const ConsentPrompt& consentPrompt();

}  // namespace engine::services
