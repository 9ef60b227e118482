#pragma once
// The browser step of linking: the link button asks for the player account's consent, signs in with it (or
// finds the player signed in) and opens the link panel of the sign-in controller, whose own button links.
// Its failures go on its own error panel.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class LinkVantorPlayerAccount : public engine::Component {
public:
    static inline engine::Ref<LinkVantorPlayerAccount> Instance;
    static inline const std::string kLinkType = "Anonymous - Link VPA";

    engine::Ref<engine::Object> errorPanelVantorAuthe;
    engine::Ref<engine::ui::Label> errorStatusVantorAuthe, errorMessageVantorAuthe;
    bool isSignedInPlayerAccount = false;
    engine::Ref<engine::ui::Button> loginVantorPlayerAccountButton;

    static void describe(engine::Describe<LinkVantorPlayerAccount>& d);
    void onCreate() override;
    void onDestroy() override;
    void SingletonLinkVPA();

    void LinkVantorPlayerAcc();
    engine::Routine LinkVantorPlayerAccRoutine();
    engine::Routine LinkStartPlayerAccountsSignInAsync();
    void SignInPlayerLink();
    engine::Routine SignInWithVantorAsync_Link(std::string accessToken);

private:
    void showError(const std::string& text);

    int signedInHandler_ = 0;
    // Set by the link button until its signed-in event arrives: the sign-in button's event is not this one's.
    bool awaitingLink_ = false;
};

}  // namespace game
