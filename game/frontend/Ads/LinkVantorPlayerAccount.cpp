/*
 * Takes a press of the link button through the player account sign-in to the link panel of
 * VantorAuthentication. If the account is already signed in, the flow goes straight to
 * SignInPlayerLink; otherwise the signed-in event leads there, provided awaitingLink_ is set. The
 * access token is then used to sign in to the game's auth service, unless that is signed in
 * already. A failure at either sign-in is shown on the error panel and ends the flow.
 */
#include "game/frontend/Ads/LinkVantorPlayerAccount.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/preferences.h"
#include "engine/services/online_services.h"
#include "game/frontend/ManagerOpenScript.h"
#include "game/frontend/ServiceErrorText.h"
#include "game/frontend/VantorAuthentication.h"

namespace game {

namespace services = engine::services;

void LinkVantorPlayerAccount::describe(engine::Describe<LinkVantorPlayerAccount>& d) {
    d.field("errorPanelVantorAuthe", &LinkVantorPlayerAccount::errorPanelVantorAuthe)
        .field("errorStatusVantorAuthe", &LinkVantorPlayerAccount::errorStatusVantorAuthe)
        .field("errorMessageVantorAuthe", &LinkVantorPlayerAccount::errorMessageVantorAuthe)
        .field("loginVantorPlayerAccountButton", &LinkVantorPlayerAccount::loginVantorPlayerAccountButton)
        .method("LinkVantorPlayerAcc", &LinkVantorPlayerAccount::LinkVantorPlayerAcc);
}

void LinkVantorPlayerAccount::onCreate() {
    SingletonLinkVPA();
    isSignedInPlayerAccount = false;
}

void LinkVantorPlayerAccount::SingletonLinkVPA() {
    // A second copy removes its whole object and leaves Instance pointing at the first one.
    if (Instance && Instance.get() != this) {
        world().destroy(object());
        return;
    }
    Instance = this;
}

void LinkVantorPlayerAccount::onDestroy() {
    // The handler captures this, so it must not outlive the component. An id of 0 means none was
    // registered, and the service itself may be absent here.
    if (signedInHandler_)
        if (auto* s = world().system<services::OnlineServices>())
            s->playerAccounts().removeSignedInHandler(signedInHandler_);
    signedInHandler_ = 0;
}

void LinkVantorPlayerAccount::showError(const std::string& text) {
    engine::log::error(text);
    if (engine::ui::Label* l = errorMessageVantorAuthe.get()) l->text = text;
    if (engine::Object* o = errorPanelVantorAuthe.get()) o->setActive(true);
}

void LinkVantorPlayerAccount::LinkVantorPlayerAcc() {
    if (ManagerOpenScript* m = ManagerOpenScript::instance.get()) m->linkType = kLinkType;
    auto& prefs = engine::platform::preferences();
    // The link type goes both to the running manager and to the preferences, where it outlasts the
    // session.
    prefs.setString(VantorAuthentication::kLinkTypeKey, kLinkType);
    prefs.save();
    // One handler for the component's life, however often the button is pressed.
    if (!signedInHandler_)
        signedInHandler_ = services::online().playerAccounts().addSignedInHandler(*this, [this] {
            // The event also fires for sign-ins this button did not start; those are ignored.
            if (!awaitingLink_) return;
            awaitingLink_ = false;
            SignInPlayerLink();
        });
    startRoutine("LinkVantorPlayerAcc", LinkVantorPlayerAccRoutine());
}

engine::Routine LinkVantorPlayerAccount::LinkVantorPlayerAccRoutine() {
    co_await engine::routineEnded(
        startRoutine("LinkStartPlayerAccountsSignInAsync", LinkStartPlayerAccountsSignInAsync()));
    if (engine::ui::Button* b = loginVantorPlayerAccountButton.get()) b->interactable = false;
}

engine::Routine LinkVantorPlayerAccount::LinkStartPlayerAccountsSignInAsync() {
    auto& accounts = services::online().playerAccounts();
    if (accounts.isSignedIn()) {
        SignInPlayerLink();
        co_return;
    }
    // Set before the request starts, so an event arriving while it is still running is accepted.
    // On success this routine does nothing more, as the handler carries on; on failure the flag is
    // dropped so that a later, unrelated sign-in does not open the link panel.
    awaitingLink_ = true;
    auto start = accounts.startSignIn();
    co_await start;
    if (start.failed()) {
        awaitingLink_ = false;
        showError(VantorAuthentication::accountErrorText(start.error(),
                                                         "Failed to sign in with Vantor Player Account: "));
    }
}

void LinkVantorPlayerAccount::SignInPlayerLink() {
    // Also needed on the direct path: if an earlier press is still waiting for its event, that
    // event would otherwise start the sign-in a second time.
    awaitingLink_ = false;
    startRoutine("SignInWithVantorAsync_Link",
                 SignInWithVantorAsync_Link(services::online().playerAccounts().accessToken()));
}

// The token is taken by value, so it stays valid in the routine while the sign-in is awaited.
engine::Routine LinkVantorPlayerAccount::SignInWithVantorAsync_Link(std::string accessToken) {
    auto& auth = services::online().auth();
    if (!auth.isSignedIn()) {
        auto signIn = auth.signInWithPlayerAccount(std::move(accessToken));
        co_await signIn;
        if (signIn.failed()) {
            showError(VantorAuthentication::accountErrorText(
                signIn.error(), "Failed to sign in with Vantor Player Account: "));
            co_return;
        }
    }
    if (VantorAuthentication* v = VantorAuthentication::instance.get()) v->LinkVantorPlayerAccount();
    engine::log::info(std::string("LinkVantorPlayerAccount - IsSignedin: ") +
                      (auth.isSignedIn() ? "True" : "False"));
    isSignedInPlayerAccount = true;
    engine::log::info("Entrato in SignInPlayerLink");
}

}  // namespace game
