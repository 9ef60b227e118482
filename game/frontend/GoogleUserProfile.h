#pragma once
// Two sign-in flags kept for the whole run: whether the player signed in anonymously and whether a player
// account signed them in. The sign-in screens write them; the first instance lives across scene loads.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class GoogleUserProfile : public engine::Component {
public:
    static inline engine::Ref<GoogleUserProfile> Instance;

    bool _isPlayerAccountAuthentication = false;
    bool _isSignInVantorAnonymous = false;

    static void describe(engine::Describe<GoogleUserProfile>& d);
    void onCreate() override;

    // The flags of the run's profile, when there is one.
    static void setAnonymous(bool on);
    static void setPlayerAccount(bool on);
};

}  // namespace game
