// The sign-in paths: anonymous, silent with the stored session, and the player account through its consent
// step.
#include "engine/core/log.h"
#include "engine/services/online_services.h"
#include "game/frontend/GoogleUserProfile.h"
#include "game/frontend/ManagerOpenScript.h"
#include "game/frontend/ServiceErrorText.h"
#include "game/frontend/VantorAuthentication.h"

namespace game {

using engine::log::info;
namespace services = engine::services;

namespace {

// Null when no opening-scene manager exists. The routines ask again at each use, so no pointer is
// carried across a co_await, during which the manager may go away.
ManagerOpenScript* manager() {
    return ManagerOpenScript::instance.get();
}

}  // namespace

// Ignored when a player is already signed in or isConnected is false. The button goes off before
// the routine starts, so a second press cannot begin a second attempt; AuthenticateSignIn switches
// it back on.
void VantorAuthentication::SignIn() {
    if (services::online().auth().isSignedIn() || !isConnected) return;
    setInteractable(signInAnonymousButton, false);
    startRoutine("AuthenticateSignIn", AuthenticateSignIn(false));
}

// Passes true, so that a failure also drops the stored login type and opens the sign-in panel.
void VantorAuthentication::SignInSilentAnonymous() {
    if (services::online().auth().isSignedIn() || !isConnected) return;
    startRoutine("AuthenticateSignIn", AuthenticateSignIn(true));
}

void VantorAuthentication::SignInSilent() {
    info("Call SignInSilent()");
    startRoutine("AuthenticateSignInSilent", AuthenticateSignInSilent());
}

// Serves the button and the silent attempt alike; the two differ only on failure.
engine::Routine VantorAuthentication::AuthenticateSignIn(bool silent) {
    auto& auth = services::online().auth();
    auto signIn = auth.signInAnonymously();
    co_await signIn;
    if (signIn.failed()) {
        ShowError("Failed to authenticate: " + errorText(signIn.error()));
        // The player may try again; a silent attempt hands over to the sign-in panel, and its stored kind
        // goes, since it no longer signs anyone in.
        setInteractable(signInAnonymousButton, true);
        if (silent) {
            forgetLoginType();
            if (ManagerOpenScript* m = manager()) m->SignInOpenPanel();
        }
        co_return;
    }
    engine::log::debugInfo("PlayerID: " + auth.playerId());
    // The lines are finished before the login type is stored and the panel closes. The null result
    // pointer means that nobody asks whether they were written.
    co_await engine::routineEnded(
        startRoutine("ShowAccountLines", ShowAccountLines(kLineAnonymous, true, nullptr)));
    // Stored only after a successful sign-in, so a failed attempt leaves no anonymous kind behind.
    storeLoginType(kLoginAnonymous);
    GoogleUserProfile::setAnonymous(true);
    if (ManagerOpenScript* m = manager()) m->SignInClosePanel();
    // The panel is told to close first and the button comes back a second later.
    co_await engine::seconds(1);
    setInteractable(signInAnonymousButton, true);
    if (ManagerOpenScript* m = manager()) m->CheckIfLinked();
}

// Makes the same signInAnonymously call as the anonymous path but records the result as a player
// account, in the stored type, the profile and the fallback login line.
engine::Routine VantorAuthentication::AuthenticateSignInSilent() {
    info("Call AuthenticateSignInSilent()");
    auto& auth = services::online().auth();
    auto signIn = auth.signInAnonymously();
    co_await signIn;
    if (signIn.failed()) {
        // Nobody is signed in: the record stays off and the player chooses again.
        ShowError("Failed to authenticate: " + errorText(signIn.error()));
        forgetLoginType();
        if (ManagerOpenScript* m = manager()) m->SignInOpenPanel();
        co_return;
    }
    engine::log::debugInfo("PlayerID: " + auth.playerId());
    storeLoginType(kLoginPlayerAccount);
    GoogleUserProfile::setPlayerAccount(true);
    if (ManagerOpenScript* m = manager()) m->SignInClosePanel();
    co_await engine::seconds(1);
    // Shared between this routine and ShowAccountLines, so the flag outlives whichever of them
    // ends first. It decides only whether the log line below is written.
    auto shown = std::make_shared<bool>(false);
    co_await engine::routineEnded(
        startRoutine("ShowAccountLines", ShowAccountLines(kLinePlayerAccount, true, shown)));
    if (*shown) info("Entrato in Display - AuthenticateSignInSilent()");
    GoogleUserProfile::setPlayerAccount(true);
    if (ManagerOpenScript* m = manager()) m->CheckIfLinked();
}

void VantorAuthentication::InitSignIn() {
    startRoutine("InitSignIn", InitSignInRoutine());
}

engine::Routine VantorAuthentication::InitSignInRoutine() {
    // Off from the press, so that a second press cannot ask for consent twice; back on when the attempt
    // failed or, after a sign-in, once the sign-in panel has gone.
    setInteractable(signInPlayerAccountButton, false);
    co_await engine::routineEnded(
        startRoutine("StartPlayerAccountsSignInAsync", StartPlayerAccountsSignInAsync()));
}

// With a player account already signed in, no consent is asked and SignInPlayer runs at once.
// Otherwise a successful start ends here with the flag still up, and the signed-in event carries
// the flow on.
engine::Routine VantorAuthentication::StartPlayerAccountsSignInAsync() {
    auto& accounts = services::online().playerAccounts();
    if (accounts.isSignedIn()) {
        SignInPlayer();
        co_return;
    }
    // Raised before the start, so that an event arriving while startSignIn is still awaited
    // already counts as this flow's.
    awaitingPlayerAccount_ = true;
    auto start = accounts.startSignIn();
    co_await start;
    if (start.failed()) {
        // Lowered again, or a later event of the link flow would be taken for this sign-in.
        awaitingPlayerAccount_ = false;
        ShowError(accountErrorText(start.error(), "Failed to sign in with Vantor Player Account: "));
        setInteractable(signInPlayerAccountButton, true);
    }
}

void VantorAuthentication::SignInPlayer() {
    info("Entrato in SignInPlayer");
    awaitingPlayerAccount_ = false;
    startRoutine("SignInWithVantorAsync",
                 SignInWithVantorAsync(services::online().playerAccounts().accessToken()));
}

// The token is taken by value, so it lives in the routine's own frame and does not depend on the
// caller's string.
engine::Routine VantorAuthentication::SignInWithVantorAsync(std::string accessToken) {
    auto& auth = services::online().auth();
    // An existing sign-in is kept: the token goes unused and only the profile, the panel and the
    // link check are brought up to date.
    if (auth.isSignedIn()) {
        GoogleUserProfile::setPlayerAccount(true);
        startRoutine("UpdateUI", UpdateUI());
        if (ManagerOpenScript* m = manager()) m->CheckIfLinked();
        co_return;
    }
    auto signIn = auth.signInWithPlayerAccount(std::move(accessToken));
    co_await signIn;
    if (signIn.failed()) {
        ShowError(accountErrorText(signIn.error(), "Failed to sign in with Vantor Player Account: "));
        setInteractable(signInPlayerAccountButton, true);
        co_return;
    }
    // Not awaited: the profile flag and CheckIfLinked do not wait for the account lines. UpdateUI
    // also switches the button back on, so a success path without it would leave the button off.
    startRoutine("UpdateUI", UpdateUI());
    GoogleUserProfile::setPlayerAccount(true);
    if (ManagerOpenScript* m = manager()) m->CheckIfLinked();
}

// Runs in a fixed order: lines, stored type, half a second, panel closed, one more second, button
// on. The button therefore returns about 1.5 s after the lines are done.
engine::Routine VantorAuthentication::UpdateUI() {
    info("Entrato in UpdateUI()");
    co_await engine::routineEnded(
        startRoutine("ShowAccountLines", ShowAccountLines(kLinePlayerAccount, true, nullptr)));
    storeLoginType(kLoginPlayerAccount);
    co_await engine::seconds(0.5f);
    if (ManagerOpenScript* m = manager()) m->SignInClosePanel();
    co_await engine::seconds(1);
    setInteractable(signInPlayerAccountButton, true);
}

}  // namespace game
