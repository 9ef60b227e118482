// The controller's set-up, the network check and the services' start, the account panel's lines, signing
// out and the panels of the link flow.
#include "game/frontend/VantorAuthentication.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/links.h"
#include "engine/platform/preferences.h"
#include "engine/services/online_services.h"
#include "game/core/GameManagerGlobal.h"
#include "game/frontend/GoogleUserProfile.h"
#include "game/frontend/ManagerOpenScript.h"
#include "game/frontend/ServiceErrorText.h"
#include "game/frontend/URL_Privacy.h"

namespace game {

using engine::log::error;
using engine::log::info;
namespace services = engine::services;

// InitializeVantorServices and LinkWithVantorAsync are not registered here, so they are started as
// routines already made, not by name alone.
void VantorAuthentication::describe(engine::Describe<VantorAuthentication>& d) {
    d.field("accountPanel", &VantorAuthentication::accountPanel)
        .field("loginPanel", &VantorAuthentication::loginPanel)
        .field("errorPanelVantorAuthe", &VantorAuthentication::errorPanelVantorAuthe)
        .field("loginVantorPlayerAccount", &VantorAuthentication::loginVantorPlayerAccount)
        .field("linkAnonymousAccount", &VantorAuthentication::linkAnonymousAccount)
        .field("signOutButton", &VantorAuthentication::signOutButton)
        .field("signInPlayerAccountButton", &VantorAuthentication::signInPlayerAccountButton)
        .field("signInAnonymousButton", &VantorAuthentication::signInAnonymousButton)
        .field("_loginVantorPlayerAccountButton", &VantorAuthentication::_loginVantorPlayerAccountButton)
        .field("can_PlayerAccountSignOut", &VantorAuthentication::can_PlayerAccountSignOut)
        .field("errorStatusVantorAuthe", &VantorAuthentication::errorStatusVantorAuthe)
        .field("errorMessageVantorAuthe", &VantorAuthentication::errorMessageVantorAuthe)
        .field("userNicknameTxt", &VantorAuthentication::userNicknameTxt)
        .field("textLinkVantorPlayerAccountButton", &VantorAuthentication::textLinkVantorPlayerAccountButton)
        .field("userLoginTxt", &VantorAuthentication::userLoginTxt)
        .field("userIdTxt", &VantorAuthentication::userIdTxt)
        .method("SignIn", &VantorAuthentication::SignIn)
        .method("InitSignIn", &VantorAuthentication::InitSignIn)
        .method("OpenAccountPortal", &VantorAuthentication::OpenAccountPortal)
        .method("SignOut", &VantorAuthentication::SignOut)
        .method("LoginVantorPlayerAccount_Link", &VantorAuthentication::LoginVantorPlayerAccount_Link)
        .method("LinkVantorPlayerAccount_Link", &VantorAuthentication::LinkVantorPlayerAccount_Link)
        .method("CloseBackPanel", &VantorAuthentication::CloseBackPanel)
        .method("CloseErrorPanel", &VantorAuthentication::CloseErrorPanel)
        .routine("CheckConnectionAndAuthenticate", &VantorAuthentication::CheckConnectionAndAuthenticate);
}

void VantorAuthentication::onCreate() {
    SingletonAuthentication();
    isInitializeVantorServices = false;
}

// The first controller stays. A later one destroys its whole object, not just this component, and
// leaves instance untouched.
void VantorAuthentication::SingletonAuthentication() {
    if (instance && instance.get() != this) {
        world().destroy(object());
        return;
    }
    instance = this;
}

// Both panels of the link flow start hidden; LoginVantorPlayerAccount_Link and
// LinkVantorPlayerAccount bring them up in turn.
void VantorAuthentication::start() {
    if (engine::Object* o = loginVantorPlayerAccount.get()) o->setActive(false);
    if (engine::Object* o = linkAnonymousAccount.get()) o->setActive(false);
}

// The signed-in handler captures this, so it must not outlive the controller. The services may
// already have been taken down, hence the test; an id of 0 means that no handler is registered.
void VantorAuthentication::onDestroy() {
    if (signedInHandler_)
        if (auto* s = world().system<services::OnlineServices>())
            s->playerAccounts().removeSignedInHandler(signedInHandler_);
    signedInHandler_ = 0;
}

// The network is looked at once, before the one second wait, and that answer picks the path.
// Online, this routine ends only after the services' start has ended, well or badly; offline,
// ManagerOpenScript takes over through AuthenticationProcess.
engine::Routine VantorAuthentication::CheckConnectionAndAuthenticate() {
    isConnected = IsConnectedToInternet();
    info(std::string("Connesso a internet: ") + (isConnected ? "True" : "False"));
    co_await engine::seconds(1);
    if (isConnected) {
        co_await engine::routineEnded(startRoutine("InitializeVantorServices", InitializeVantorServices()));
    } else if (ManagerOpenScript* m = ManagerOpenScript::instance.get()) {
        m->AuthenticationProcess();
    }
}

bool VantorAuthentication::IsConnectedToInternet() {
    return services::networkReachable();
}

engine::Routine VantorAuthentication::InitializeVantorServices() {
    auto& online = services::online();
    auto init = online.initialize();
    co_await init;
    // A failed start shows the error and returns before the sign-in handler is registered, leaving
    // isInitializeVantorServices as it was.
    if (init.failed()) {
        ShowError("Failed to initialize Vantor Services: " + errorText(init.error()));
        co_return;
    }
    isInitializeVantorServices = online.isInitialized();
    info(std::string("VantorAuthentication.isInitializeVantorServices: ") +
         (isInitializeVantorServices ? "True" : "False"));
    EventVantorPlayerAccounts();
}

void VantorAuthentication::EventVantorPlayerAccounts() {
    // Once per controller: every later initialisation would otherwise run the sign-in once more per event.
    if (signedInHandler_) return;
    signedInHandler_ = services::online().playerAccounts().addSignedInHandler(*this, [this] {
        // Signed-in events that this controller is not waiting for are dropped. The flag is
        // cleared before SignInPlayer, so one request leads to one sign-in even if the event comes
        // again.
        if (!awaitingPlayerAccount_) return;
        awaitingPlayerAccount_ = false;
        SignInPlayer();
    });
}

void VantorAuthentication::TextDisplay(const std::string& login, const std::string& nickname,
                                       const std::string& id) {
    if (engine::ui::Label* l = userLoginTxt.get()) l->text = login;
    if (engine::ui::Label* l = userNicknameTxt.get()) l->text = nickname;
    if (engine::ui::Label* l = userIdTxt.get()) l->text = id;
}

// Cuts the service's name at its first '#': "Nova#1234" becomes "Nova". Without one, find returns
// npos and substr keeps the whole name.
std::string VantorAuthentication::GetPlayerName(std::string_view serviceName) {
    return std::string(serviceName.substr(0, serviceName.find('#')));
}

// A player with no linked identity counts as anonymous. The reference returned is to one of the
// two constants, not to anything inside info.
const std::string& VantorAuthentication::loginLine(const services::PlayerInfo& info) {
    return info.identities.empty() ? kLineAnonymous : kLinePlayerAccount;
}

// The arguments are taken by value because the routine can run on after its caller has returned;
// shown is shared so that the caller can read the outcome later. It is set only once the lines
// have been written, so a failure leaves the caller's value.
engine::Routine VantorAuthentication::ShowAccountLines(std::string fallbackLogin, bool showFailure,
                                                       std::shared_ptr<bool> shown) {
    auto& auth = services::online().auth();
    // Both requests are made before either is awaited, so neither call is held back until the
    // other's answer.
    auto name = auth.getPlayerName(true);
    auto playerInfo = auth.getPlayerInfo();
    co_await name;
    co_await playerInfo;
    if (name.failed()) {
        std::string text = "Failed to retrieve player name: " + errorText(name.error());
        if (showFailure)
            ShowError(text);
        else
            error(text);
        co_return;
    }
    // Only the name is essential. If the player info failed, the login line falls back to the text
    // the caller gave.
    const std::string& login = playerInfo.ok() ? loginLine(playerInfo.value()) : fallbackLogin;
    TextDisplay(login, "NICKNAME: " + GetPlayerName(name.value()), "ID: " + auth.playerId());
    if (shown) *shown = true;
}

// The log gets the text first, so it is recorded even when the label or the panel is absent.
void VantorAuthentication::ShowError(const std::string& text) {
    error(text);
    if (engine::ui::Label* l = errorMessageVantorAuthe.get()) l->text = text;
    if (engine::Object* o = errorPanelVantorAuthe.get()) o->setActive(true);
}

// Puts the prefix of the error's kind ahead of errorText, or the caller's otherwise when the kind
// has none: a RequestFailed error saying "offline" reads "CommonErrorCodes: requestFailed error:
// offline".
std::string VantorAuthentication::accountErrorText(const services::ServiceError& e,
                                                   std::string_view otherwise) {
    std::string_view prefix = errorCodesPrefix(e.kind);
    return std::string(prefix.empty() ? otherwise : prefix) + errorText(e);
}

void VantorAuthentication::setInteractable(const ButtonRef& b, bool on) {
    if (engine::ui::Button* button = b.get()) button->interactable = on;
}

// Saved at once, so that the stored kind does not depend on a later save.
void VantorAuthentication::storeLoginType(const std::string& kind) {
    auto& prefs = engine::platform::preferences();
    prefs.setString(kLoginTypeKey, kind);
    prefs.save();
}

void VantorAuthentication::forgetLoginType() {
    auto& prefs = engine::platform::preferences();
    prefs.remove(kLoginTypeKey);
    prefs.save();
}

void VantorAuthentication::OpenAccountPortal() {
    std::string address = services::online().playerAccounts().accountPortalAddress();
    // The address comes from the service: only a secure web page opens.
    if (!URL_Privacy::isWebPage(address)) {
        engine::log::warning("account portal refused: not an https:// address");
        return;
    }
    engine::platform::openLink(address);
}

// Ends the game's own session in either case, and the player account's session only if the toggle
// is on. The stored login type and the record's player are forgotten both ways, before the login
// panel replaces the account panel.
void VantorAuthentication::SignOut() {
    auto& online = services::online();
    online.auth().signOut(false);
    GoogleUserProfile::setAnonymous(false);
    if (engine::ui::Toggle* t = can_PlayerAccountSignOut.get(); t && t->on()) {
        online.playerAccounts().signOut();
        GoogleUserProfile::setPlayerAccount(false);
        // The choice holds for one sign-out; the toggle must be set again for the next.
        t->setOn(false);
    }
    forgetLoginType();
    // The record belongs to the player who left: the next sign-in checks its own.
    if (GameManagerGlobal* g = GameManagerGlobal::instance.get()) g->forgetPlayer();
    if (engine::Object* o = accountPanel.get()) o->setActive(false);
    if (engine::Object* o = loginPanel.get()) o->setActive(true);
}

void VantorAuthentication::LoginVantorPlayerAccount_Link() {
    if (engine::Object* o = loginVantorPlayerAccount.get()) o->setActive(true);
}

// Second step of the link flow: the login panel gives way to the link panel, and the login button
// is made usable again.
void VantorAuthentication::LinkVantorPlayerAccount() {
    setInteractable(_loginVantorPlayerAccountButton, true);
    if (engine::Object* o = loginVantorPlayerAccount.get()) o->setActive(false);
    if (engine::Object* o = linkAnonymousAccount.get()) o->setActive(true);
}

void VantorAuthentication::LinkVantorPlayerAccount_Link() {
    // The token is read at the press and kept in the routine's own copy, so it does not depend on
    // this call's temporaries.
    startRoutine("LinkWithVantorAsync",
                 LinkWithVantorAsync(services::online().playerAccounts().accessToken()));
}

engine::Routine VantorAuthentication::LinkWithVantorAsync(std::string accessToken) {
    auto link = services::online().auth().linkWithPlayerAccount(std::move(accessToken));
    co_await link;
    if (link.ok()) {
        if (ManagerOpenScript* m = ManagerOpenScript::instance.get()) m->CheckIfLinked();
        info("Link is successful.");
    } else {
        // Failures split three ways. An account already linked gets its own text with the code,
        // other Authentication and RequestFailed errors go through ShowError, and the rest,
        // PlayerAccount included, are only logged.
        const services::ServiceError& e = link.error();
        if (e.kind == services::ErrorKind::Authentication &&
            e.code == services::auth_code::kAccountAlreadyLinked) {
            error("This user is already linked with another account. Log in instead.");
            if (engine::ui::Label* l = errorMessageVantorAuthe.get())
                l->text = "This user is already linked with another account. Log in instead: " +
                          std::to_string(e.code);
            if (engine::Object* o = errorPanelVantorAuthe.get()) o->setActive(true);
        } else if (!errorCodesPrefix(e.kind).empty() && e.kind != services::ErrorKind::PlayerAccount) {
            ShowError(std::string(errorCodesPrefix(e.kind)) + errorText(e));
        } else {
            // Not a failure of the link itself: logged, and the link panel stays for another try.
            error("Linking failed: " + errorText(e));
            co_return;
        }
    }
    // Reached on success and after an error meant for the player's eyes.
    if (engine::Object* o = linkAnonymousAccount.get()) o->setActive(false);
}

// One handler serves both link panels by closing whichever is open. Without ManagerOpenScript only
// the click sound is missing.
void VantorAuthentication::CloseBackPanel() {
    if (ManagerOpenScript* m = ManagerOpenScript::instance.get()) m->click();
    if (engine::Object* o = loginVantorPlayerAccount.get(); o && o->activeSelf()) o->setActive(false);
    if (engine::Object* o = linkAnonymousAccount.get(); o && o->activeSelf()) o->setActive(false);
}

void VantorAuthentication::CloseErrorPanel() {
    if (ManagerOpenScript* m = ManagerOpenScript::instance.get()) m->back();
    if (engine::Object* o = errorPanelVantorAuthe.get()) o->setActive(false);
}

}  // namespace game
