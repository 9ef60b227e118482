#pragma once
// The opening scene's manager: background music and drifting meteors; the network check and the routing to
// the offline panel, the sign-in panel, a silent sign-in by the stored login kind or the account display of
// a player still signed in; the record switched on after a sign-in; a first run's terms consent and
// nickname; the title animations that reveal the menu; and the menu itself: settings, info, options,
// credits, the account panel with account deletion, the privacy links, quitting and the start, which loads
// "Intro" through the loading screen.

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/sound_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class GameManagerGlobal;

class ManagerOpenScript : public engine::Component {
public:
    using Panel = engine::Ref<engine::Object>;
    using ToggleRef = engine::Ref<engine::ui::Toggle>;

    static inline const std::string kTermsLine =
        "Acceptance of Terms of Use, Privacy Policy and Cookies on: ";
    static inline const std::string kMailSubject = "Subject of the email";
    static inline const std::string kMailBody = "Body of the email";

    Panel creditsGamePanel, optionsGamePanel, openMenuGamePanel;
    engine::Ref<engine::ui::ScrollView> scrollRectCredit;
    Panel infoGamePanel, signInPanel, settingPanel, internetPanel, accountPlayerPanel,
        deleteAccountPlayerPanel, errorPanelManagerOpen, nickNamePanel, panelMenuOpen, imageTitleOpen,
        imageShipOpen;
    engine::TemplateRef meteorOpen, asteroidOpen;
    Panel _panelInsideButton, _panelAcceptTerm_Policy_Cookies;
    engine::Ref<engine::ui::Button> buttonVantorPrivacy, buttonLinkAnonymousAccount;
    ToggleRef can_DataGamePlayerDelete, can_AuthenticationAccountDelete, can_VantorPlayerAccountDelete;
    std::vector<engine::audio::Clip> audioClip;  // 0 click, 1 back
    std::vector<engine::audio::Clip> musicBk;    // played in turn; 2 also when the scene is left
    engine::Ref<engine::ui::Label> idText, loginText, nicknameText, errorMessage;
    Panel _gameManagerGlobal;
    engine::Ref<engine::audio::SoundSource> audioSorceMusics, audioSorceEffects;

    // Shown while the first-run test or the menu waits for the record's check to finish.
    Panel waitingRecordPanel;
    // The deletion panel's confirm: pressable only with a player signed in and at least one option on.
    engine::Ref<engine::ui::Button> buttonDeleteAccountConfirm;
    // The player-account deletion page: an https:// address.
    std::string urlDeleteVantorPlayerAccount;

    static inline engine::Ref<ManagerOpenScript> instance;
    bool stateCheckConnection = true;
    bool onPlanetAnim = false;
    bool accountDelete = false;
    std::string loginType;
    std::string linkType;
    std::string emailVantorPrivacy;

    static void describe(engine::Describe<ManagerOpenScript>& d);
    void onCreate() override;
    void start() override;
    void frameStep(float dt) override;
    void SingletonOpen();

    // Routing.
    void AuthenticationProcess();
    void InternetOpenPanel();
    void SignInOpenPanel();
    void AcceptTermOpenPanel();
    void NickNameOpenPanel();
    void ReloadScene();
    engine::Routine StartGameIenum();
    engine::Routine DisplayPlayerID();

    // After a sign-in: the record on, the sign-in panel away, the terms of a first run or the menu.
    void SignInClosePanel();
    engine::Routine SignInClosePanelIenum();
    void AcceptTermClosePanel();
    void NickNameClosePanel();
    // The first-run test on a record whose check has finished.
    static bool isFirstRun(const GameManagerGlobal& record);
    // "Acceptance of Terms of Use, Privacy Policy and Cookies on: 2024-05-01 18:04:09", in local time.
    static std::string termsConsentLine(std::time_t when);

    // The menu reveal.
    engine::Routine PlanetAnim();
    void ActiveTitleOpen();
    void ActiveMenuOpen();
    engine::Routine TitleAnim();

    // The menu.
    void OpenSetting();
    void CloseSetting();
    void OpenInfoGame();
    void CloseInfoGame();
    void OpenOptionsGame();
    void CloseOptionsGame();
    void OpenCreditGame();
    void CloseCreditGame();
    engine::Routine ScrollCreditText();
    engine::Routine BackScrollCreditText();
    void OpenAccountPlayer();
    void CloseAccountPlayer();
    void GoSceneIntro();
    void QuitApplication();

    // The account.
    void CheckIfLinked();
    engine::Routine CheckIfLinkedRoutine();
    void OpenAllertDeleteAccountPlayerPanel();
    void DeleteAccountPlayer();
    engine::Routine DeleteAccountPlayerRoutine();
    bool OpenDeleteVantorPLayerAccountPortal();
    void ClosePanelError();
    void BackPanelError();
    void LinkEmailVantorPrivacy();
    // The mail link of the privacy contact; empty for an address that could change what the link says.
    static std::string privacyMailLink(const std::string& address);

    // Music and meteors.
    engine::Routine MusicBk();
    engine::Routine MeteorBkOpen();

    // Click and back sounds on the effects source.
    void click();
    void back();

    // The record of this run, switched on (its first instance if there is one, else this scene's).
    void switchRecordOn();
    // The record once its check has finished; nullptr while it has not (or there is none).
    static GameManagerGlobal* readyRecord();
    // Changes the record and saves it, now when its check has finished, else as soon as it has.
    void changeRecord(std::function<void(GameManagerGlobal&)> change);

private:
    engine::Routine WaitForRecord();
    engine::Routine ChangeRecordWhenReady(std::function<void(GameManagerGlobal&)> change);
    void showPanel(const Panel& p, bool on);
    void showResult(const std::string& text);
    bool deletionMayStart() const;
    void spawnMeteor(const engine::TemplateRef& t, float scaleMin, float scaleMax, float speedMin,
                     float speedMax);
};

}  // namespace game
