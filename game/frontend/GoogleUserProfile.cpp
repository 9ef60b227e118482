/*
 * Keeps one sign-in profile alive across scene loads and lets other code set its flags without
 * holding a reference to it.
 */
#include "game/frontend/GoogleUserProfile.h"

#include "engine/core/describe.h"
#include "engine/core/world.h"

namespace game {

void GoogleUserProfile::describe(engine::Describe<GoogleUserProfile>& d) {
    d.field("_isPlayerAccountAuthentication", &GoogleUserProfile::_isPlayerAccountAuthentication)
        .field("_isSignInVantorAnonymous", &GoogleUserProfile::_isSignInVantorAnonymous);
}

void GoogleUserProfile::onCreate() {
    // A later copy leaves before the resets below, so the flags already set survive.
    if (Instance && Instance.get() != this) {
        world().destroy(object());
        return;
    }
    Instance = this;
    world().keepAcrossLoads(object());
    _isPlayerAccountAuthentication = false;
    _isSignInVantorAnonymous = false;
}

// Without a profile the call does nothing, and the flag is not remembered for later.
void GoogleUserProfile::setAnonymous(bool on) {
    if (GoogleUserProfile* p = Instance.get()) p->_isSignInVantorAnonymous = on;
}

void GoogleUserProfile::setPlayerAccount(bool on) {
    if (GoogleUserProfile* p = Instance.get()) p->_isPlayerAccountAuthentication = on;
}

}  // namespace game
