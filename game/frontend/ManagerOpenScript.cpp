// The opening scene's set-up, its routing after the network check, what follows a sign-in (the record, the
// first run's terms and nickname) and the title animations that reveal the menu.
#include "game/frontend/ManagerOpenScript.h"

#include <ctime>

#include "engine/audio/clip_codec.h"
#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/preferences.h"
#include "engine/render/animator.h"
#include "engine/services/online_services.h"
#include "engine/ui/image.h"
#include "game/core/GameManagerGlobal.h"
#include "game/frontend/URL_Privacy.h"
#include "game/frontend/VantorAuthentication.h"

namespace game {

namespace services = engine::services;
using M = ManagerOpenScript;

namespace {

// Does nothing when the reference is empty or the object has no Animator, so the callers below can
// start an animation without testing for either.
void play(const ManagerOpenScript::Panel& p, const char* state) {
    engine::Object* o = p.get();
    if (!o) return;
    if (auto* a = o->getComponent<engine::render::Animator>()) a->play(engine::Name(state));
}

}  // namespace

void ManagerOpenScript::describe(engine::Describe<ManagerOpenScript>& d) {
    d.field("creditsGamePanel", &M::creditsGamePanel)
        .field("optionsGamePanel", &M::optionsGamePanel)
        .field("openMenuGamePanel", &M::openMenuGamePanel)
        .field("scrollRectCredit", &M::scrollRectCredit)
        .field("infoGamePanel", &M::infoGamePanel)
        .field("signInPanel", &M::signInPanel)
        .field("settingPanel", &M::settingPanel)
        .field("internetPanel", &M::internetPanel)
        .field("accountPlayerPanel", &M::accountPlayerPanel)
        .field("deleteAccountPlayerPanel", &M::deleteAccountPlayerPanel)
        .field("errorPanelManagerOpen", &M::errorPanelManagerOpen)
        .field("nickNamePanel", &M::nickNamePanel)
        .field("panelMenuOpen", &M::panelMenuOpen)
        .field("imageTitleOpen", &M::imageTitleOpen)
        .field("imageShipOpen", &M::imageShipOpen)
        .field("meteorOpen", &M::meteorOpen)
        .field("asteroidOpen", &M::asteroidOpen)
        .field("_panelInsideButton", &M::_panelInsideButton)
        .field("_panelAcceptTerm_Policy_Cookies", &M::_panelAcceptTerm_Policy_Cookies)
        .field("buttonVantorPrivacy", &M::buttonVantorPrivacy)
        .field("buttonLinkAnonymousAccount", &M::buttonLinkAnonymousAccount)
        .field("can_DataGamePlayerDelete", &M::can_DataGamePlayerDelete)
        .field("can_AuthenticationAccountDelete", &M::can_AuthenticationAccountDelete)
        .field("can_VantorPlayerAccountDelete", &M::can_VantorPlayerAccountDelete)
        .field("audioClip", &M::audioClip)
        .field("musicBk", &M::musicBk)
        .field("idText", &M::idText)
        .field("loginText", &M::loginText)
        .field("nicknameText", &M::nicknameText)
        .field("errorMessage", &M::errorMessage)
        .field("_gameManagerGlobal", &M::_gameManagerGlobal)
        .field("waitingRecordPanel", &M::waitingRecordPanel)
        .field("buttonDeleteAccountConfirm", &M::buttonDeleteAccountConfirm)
        .field("urlDeleteVantorPlayerAccount", &M::urlDeleteVantorPlayerAccount)
        .field("emailVantorPrivacy", &M::emailVantorPrivacy);
    // Reports the first problem found as text and an empty string when there is none, so a scene
    // with several gaps shows them one after another as they are fixed. References that are not
    // tested here may stay empty: showPanel and play skip an empty one.
    d.check([](const M& m) -> std::string {
        if (!m._gameManagerGlobal) return "_gameManagerGlobal needs the scene's record object";
        if (!m.signInPanel || !m._panelAcceptTerm_Policy_Cookies || !m.nickNamePanel)
            return "signInPanel, _panelAcceptTerm_Policy_Cookies and nickNamePanel are needed for the first "
                   "run";
        if (!m._panelInsideButton || !m.imageTitleOpen || !m.panelMenuOpen)
            return "_panelInsideButton, imageTitleOpen and panelMenuOpen are needed to reveal the menu";
        if (m.audioClip.size() < 2) return "audioClip needs the click and the back sound";
        if (m.musicBk.size() < 3) return "musicBk needs 3 clips";
        // An empty address passes, since the page is optional; a set one goes through the same
        // test that the portal method applies before opening it.
        if (!m.urlDeleteVantorPlayerAccount.empty() &&
            !URL_Privacy::isWebPage(m.urlDeleteVantorPlayerAccount))
            return "urlDeleteVantorPlayerAccount must be an https:// address";
        // Builds the real link and looks for an empty result, so this check and
        // LinkEmailVantorPrivacy cannot disagree about which addresses are accepted.
        if (!m.emailVantorPrivacy.empty() && privacyMailLink(m.emailVantorPrivacy).empty())
            return "emailVantorPrivacy must be a plain address (no ?, &, % or line breaks)";
        return {};
    });
    // Calls such as startRoutine("PlanetAnim") pass a name without a routine object, so the names
    // here and in those calls have to change together. WaitForRecord and ChangeRecordWhenReady are
    // not listed because they are started with the routine object itself, which also lets the
    // second one carry an argument.
    d.routine("StartGameIenum", &M::StartGameIenum)
        .routine("DisplayPlayerID", &M::DisplayPlayerID)
        .routine("SignInClosePanelIenum", &M::SignInClosePanelIenum)
        .routine("PlanetAnim", &M::PlanetAnim)
        .routine("TitleAnim", &M::TitleAnim)
        .routine("ScrollCreditText", &M::ScrollCreditText)
        .routine("BackScrollCreditText", &M::BackScrollCreditText)
        .routine("MusicBk", &M::MusicBk)
        .routine("MeteorBkOpen", &M::MeteorBkOpen);
    d.method("ReloadScene", &M::ReloadScene)
        .method("AcceptTermClosePanel", &M::AcceptTermClosePanel)
        .method("NickNameOpenPanel", &M::NickNameOpenPanel)
        .method("NickNameClosePanel", &M::NickNameClosePanel)
        .method("OpenSetting", &M::OpenSetting)
        .method("CloseSetting", &M::CloseSetting)
        .method("OpenInfoGame", &M::OpenInfoGame)
        .method("CloseInfoGame", &M::CloseInfoGame)
        .method("OpenOptionsGame", &M::OpenOptionsGame)
        .method("CloseOptionsGame", &M::CloseOptionsGame)
        .method("OpenCreditGame", &M::OpenCreditGame)
        .method("CloseCreditGame", &M::CloseCreditGame)
        .method("OpenAccountPlayer", &M::OpenAccountPlayer)
        .method("CloseAccountPlayer", &M::CloseAccountPlayer)
        .method("OpenAllertDeleteAccountPlayerPanel", &M::OpenAllertDeleteAccountPlayerPanel)
        .method("DeleteAccountPlayer", &M::DeleteAccountPlayer)
        .method("OpenDeleteVantorPLayerAccountPortal", &M::OpenDeleteVantorPLayerAccountPortal)
        .method("ClosePanelError", &M::ClosePanelError)
        .method("BackPanelError", &M::BackPanelError)
        .method("LinkEmailVantorPrivacy", &M::LinkEmailVantorPrivacy)
        .method("GoSceneIntro", &M::GoSceneIntro)
        .method("QuitApplication", &M::QuitApplication)
        .method("ActiveTitleOpen", &M::ActiveTitleOpen)
        .method("ActiveMenuOpen", &M::ActiveMenuOpen);
}

// Puts the scene in its waiting state before start runs: the record's object is off until
// switchRecordOn, and the raised flag makes frameStep do the routing.
void ManagerOpenScript::onCreate() {
    showPanel(_gameManagerGlobal, false);
    showPanel(_panelInsideButton, true);
    stateCheckConnection = true;
    accountDelete = false;
}

// The first manager keeps the place. A later one asks for its own object to be destroyed and
// leaves instance as it was, which is how start can tell that it lost.
void ManagerOpenScript::SingletonOpen() {
    if (instance && instance.get() != this) {
        world().destroy(object());
        return;
    }
    instance = this;
}

void ManagerOpenScript::start() {
    world().time().setTimeScale(1);
    SingletonOpen();
    // A duplicate must stop here; otherwise it would start its own music, meteors and connection
    // check beside those of the first manager.
    if (instance.get() != this) return;
    if (engine::Object* backdrop = openMenuGamePanel.get())
        if (auto* image = backdrop->getComponent<engine::ui::Image>()) {
            // Red, green and blue are drawn separately from 0 to 1, while the alpha stays at 0.1,
            // so the random colour remains a faint tint of the backdrop.
            auto& r = engine::random();
            image->color = {r.range(0.0f, 1.0f), r.range(0.0f, 1.0f), r.range(0.0f, 1.0f), 0.1f};
        }
    audioSorceMusics = object().getComponent<engine::audio::SoundSource>();
    // The effects source is found by its object's name, so renaming that object in the scene
    // leaves audioSorceEffects unset by this lookup.
    if (engine::Object* effects = world().find("EffectAudio_SFX"))
        audioSorceEffects = effects->getComponent<engine::audio::SoundSource>();
    // Hides these panels however the scene was saved, so that the routing alone decides which of
    // them appears first. _panelInsideButton is left out on purpose of the sequence: onCreate has
    // switched it on and PlanetAnim needs it to play on.
    for (const Panel* p :
         {&creditsGamePanel, &optionsGamePanel, &infoGamePanel, &settingPanel, &signInPanel, &internetPanel,
          &accountPlayerPanel, &deleteAccountPlayerPanel, &errorPanelManagerOpen, &nickNamePanel,
          &imageTitleOpen, &imageShipOpen, &_panelAcceptTerm_Policy_Cookies, &waitingRecordPanel})
        showPanel(*p, false);
    startRoutine("MusicBk", MusicBk());
    startRoutine("MeteorBkOpen", MeteorBkOpen());
    // Starts the check whose outcome AuthenticationProcess later reads from isConnected.
    if (VantorAuthentication* v = VantorAuthentication::instance.get())
        v->startRoutine("CheckConnectionAndAuthenticate");
}

void ManagerOpenScript::frameStep(float) {
    if (world().input().backWentDown()) QuitApplication();
    // Routing waits until the online services are initialised, because it asks them about the
    // session. It runs once for a raised flag; another pass needs stateCheckConnection set to true
    // again.
    if (stateCheckConnection && services::online().isInitialized()) {
        AuthenticationProcess();
        stateCheckConnection = false;
    }
    // Recomputed on each frame, so switching an option or signing out changes the button without
    // any event from the toggles or the services.
    if (engine::ui::Button* confirm = buttonDeleteAccountConfirm.get())
        confirm->interactable = deletionMayStart();
}

void ManagerOpenScript::showPanel(const Panel& p, bool on) {
    if (engine::Object* o = p.get()) o->setActive(on);
}

// Chooses one of four ways on. Without a connection the offline panel shows; without a stored
// session token the player has to sign in; with a token but no signed-in player StartGameIenum
// tries a silent sign-in; with a player already signed in DisplayPlayerID goes straight to the
// account lines and the record.
void ManagerOpenScript::AuthenticationProcess() {
    VantorAuthentication* v = VantorAuthentication::instance.get();
    if (!v || !v->isConnected) {
        InternetOpenPanel();
        return;
    }
    auto& auth = services::online().auth();
    if (!auth.sessionTokenExists())
        SignInOpenPanel();
    else if (!auth.isSignedIn())
        startRoutine("StartGameIenum");
    else
        startRoutine("DisplayPlayerID");
}

void ManagerOpenScript::InternetOpenPanel() {
    showPanel(internetPanel, true);
}
void ManagerOpenScript::SignInOpenPanel() {
    showPanel(signInPanel, true);
}
void ManagerOpenScript::AcceptTermOpenPanel() {
    showPanel(_panelAcceptTerm_Policy_Cookies, true);
}
void ManagerOpenScript::NickNameOpenPanel() {
    showPanel(nickNamePanel, true);
}

// Starts the connection check again and hides the offline panel at once, without waiting for the
// result.
void ManagerOpenScript::ReloadScene() {
    if (VantorAuthentication* v = VantorAuthentication::instance.get())
        v->startRoutine("CheckConnectionAndAuthenticate");
    showPanel(internetPanel, false);
}

// Picks the silent sign-in that matches the login kind stored in the preferences. If there is no
// VantorAuthentication, the last branch is taken whatever kind is stored, and the sign-in panel
// opens.
engine::Routine ManagerOpenScript::StartGameIenum() {
    loginType = engine::platform::preferences().getString(VantorAuthentication::kLoginTypeKey);
    VantorAuthentication* v = VantorAuthentication::instance.get();
    if (v && loginType == VantorAuthentication::kLoginPlayerAccount) {
        v->SignInSilent();
        co_await engine::seconds(0.5f);
    } else if (v && loginType == VantorAuthentication::kLoginAnonymous) {
        v->SignInSilentAnonymous();
        co_await engine::seconds(0.5f);
    } else {
        // No kind, or one this game never stored: the player chooses.
        SignInOpenPanel();
    }
}

// The way in for a player who is already signed in: account lines first, then the record, then
// either the terms or the menu. The sign-in panel plays no part, which is the main difference from
// SignInClosePanelIenum.
engine::Routine ManagerOpenScript::DisplayPlayerID() {
    loginType = engine::platform::preferences().getString(VantorAuthentication::kLoginTypeKey);
    // The lines and the menu come whatever kind is stored: the player is signed in, and the identities say
    // how.
    if (VantorAuthentication* v = VantorAuthentication::instance.get()) {
        // Any stored kind other than the player account, an empty one included, falls back to the
        // anonymous line.
        const std::string& fallback = loginType == VantorAuthentication::kLoginPlayerAccount
                                          ? VantorAuthentication::kLinePlayerAccount
                                          : VantorAuthentication::kLineAnonymous;
        // The lines must be finished before the routine moves on, so it waits for the other
        // component's routine to end instead of for a fixed time.
        co_await engine::routineEnded(
            v->startRoutine("ShowAccountLines", v->ShowAccountLines(fallback, false, nullptr)));
    }
    co_await engine::seconds(1);
    // A player signed in before this scene (a run started signed in) has no record checked yet.
    switchRecordOn();
    co_await engine::routineEnded(startRoutine("WaitForRecord", WaitForRecord()));
    // The terms open only for a ready record that is a first run. If readyRecord gives nullptr
    // here, the menu is revealed instead.
    if (GameManagerGlobal* g = readyRecord(); g && isFirstRun(*g))
        AcceptTermOpenPanel();
    else
        startRoutine("PlanetAnim");
    // Runs after both outcomes and is not waited for; the link button is updated whenever the
    // answer arrives.
    CheckIfLinked();
    co_await engine::seconds(0.5f);
}

void ManagerOpenScript::SignInClosePanel() {
    startRoutine("SignInClosePanelIenum");
}

// The waits add up: 1 s, then the record goes on, 0.5 s until the panel closes and 0.5 s more, so
// the first-run test comes after 2 s at the earliest. A returning player waits another 1 s here
// and 1 s in PlanetAnim, 4 s in all before the animation starts.
engine::Routine ManagerOpenScript::SignInClosePanelIenum() {
    co_await engine::seconds(1);
    // Has to come before WaitForRecord: readyRecord accepts only a record whose object is active,
    // so with the object still off that wait would not end.
    switchRecordOn();
    co_await engine::seconds(0.5f);
    if (engine::Object* p = signInPanel.get(); p && p->activeSelf()) p->setActive(false);
    co_await engine::seconds(0.5f);
    // The test reads what the record's check found, never the values it had before.
    co_await engine::routineEnded(startRoutine("WaitForRecord", WaitForRecord()));
    if (GameManagerGlobal* g = readyRecord(); g && isFirstRun(*g)) {
        AcceptTermOpenPanel();
        co_return;
    }
    co_await engine::seconds(1);
    startRoutine("PlanetAnim");
}

// An instance that already exists is preferred, so that this scene's object is not switched on as
// a second record beside it.
void ManagerOpenScript::switchRecordOn() {
    if (GameManagerGlobal* g = GameManagerGlobal::instance.get())
        g->object().setActive(true);
    else
        showPanel(_gameManagerGlobal, true);
}

// activeInHierarchy also covers parents: a record below a switched-off object counts as not ready
// even if its check has finished. Callers should ask again after a wait instead of keeping the
// pointer.
GameManagerGlobal* ManagerOpenScript::readyRecord() {
    GameManagerGlobal* g = GameManagerGlobal::instance.get();
    return g && g->object().activeInHierarchy() && g->checkFinished() ? g : nullptr;
}

// Returns before touching the panel when the record is ready, so the waiting panel does not flash
// up. There is no time limit: the panel stays as long as the check takes.
engine::Routine ManagerOpenScript::WaitForRecord() {
    if (readyRecord()) co_return;
    showPanel(waitingRecordPanel, true);
    co_await engine::until([] { return readyRecord() != nullptr; });
    showPanel(waitingRecordPanel, false);
}

// The change may run during this call or many frames later, so it must own what it uses; a
// reference to a caller's local variable would be dead by then.
void ManagerOpenScript::changeRecord(std::function<void(GameManagerGlobal&)> change) {
    if (GameManagerGlobal* g = readyRecord()) {
        change(*g);
        g->SaveDataGameCloud();
        return;
    }
    // Written now, the change would be replaced by what the check loads or initialises.
    startRoutine("ChangeRecordWhenReady", ChangeRecordWhenReady(std::move(change)));
}

// The function is taken by value, which keeps it in the routine's own frame while it waits, after
// changeRecord has returned.
engine::Routine ManagerOpenScript::ChangeRecordWhenReady(std::function<void(GameManagerGlobal&)> change) {
    co_await engine::until([] { return readyRecord() != nullptr; });
    GameManagerGlobal* g = readyRecord();
    change(*g);
    g->SaveDataGameCloud();
}

// All three conditions must hold. With isFirstAccess true and no name but a consent line present,
// the result is false, so the terms are not asked for a second time.
bool ManagerOpenScript::isFirstRun(const GameManagerGlobal& record) {
    return record.isFirstAccess && record.namePlayer.empty() && record.dataTermConsent.empty();
}

// localtime_r fills the local tm instead of a buffer shared by the whole process. A stamp such as
// "2024-05-01 18:04:09" takes 19 characters and its terminator, which fits the 32 bytes.
std::string ManagerOpenScript::termsConsentLine(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    return kTermsLine + stamp;
}

void ManagerOpenScript::AcceptTermClosePanel() {
    showPanel(_panelAcceptTerm_Policy_Cookies, false);
    // The time is taken at the press and captured by value, so a record that becomes ready later
    // still gets the moment of consent, not the moment of saving.
    std::string line = termsConsentLine(std::time(nullptr));
    changeRecord([line](GameManagerGlobal& g) { g.dataTermConsent = line; });
    NickNameOpenPanel();
    // Tells NickNameClosePanel that this nickname belongs to a first run and that the menu is
    // still to be revealed.
    onPlanetAnim = true;
}

void ManagerOpenScript::NickNameClosePanel() {
    GameManagerGlobal* g = readyRecord();
    // The panel stays open until the record is ready, has a name and is no longer marked as a
    // first access; pressing close before that has no effect.
    if (!g || g->isFirstAccess || g->namePlayer.empty()) return;
    showPanel(nickNamePanel, false);
    // Outside a first run the flag is false and the panel just closes. Clearing it afterwards
    // keeps a later nickname change from playing the reveal again.
    if (onPlanetAnim) {
        startRoutine("PlanetAnim");
        onPlanetAnim = false;
    }
}

// First step of the reveal, reached from the account display, a finished sign-in or a first run's
// nickname.
engine::Routine ManagerOpenScript::PlanetAnim() {
    co_await engine::seconds(1);
    play(_panelInsideButton, "PanelInsideOpen");
}

void ManagerOpenScript::ActiveTitleOpen() {
    engine::Object* title = imageTitleOpen.get();
    if (!title) return;
    // Shrunk to nothing before it is switched on, so the title does not appear at full size before
    // its animation begins. The z scale stays 1.
    title->transform().setLocalScale({0, 0, 1});
    title->setActive(true);
    play(imageTitleOpen, "Title_Image");
}

void ManagerOpenScript::ActiveMenuOpen() {
    startRoutine("TitleAnim");
}

// The ship appears after 0.6 s and the menu after 1.2 s. The menu's object is switched on before
// its animation is played on it.
engine::Routine ManagerOpenScript::TitleAnim() {
    co_await engine::seconds(0.6f);
    showPanel(imageShipOpen, true);
    co_await engine::seconds(0.6f);
    // The buttons' group waits switched off until now, so nothing of the menu can be pressed before it shows.
    showPanel(panelMenuOpen, true);
    play(panelMenuOpen, "PanelButtonOpen");
}

}  // namespace game
