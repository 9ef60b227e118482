#pragma once
// The sign-in controller of the opening scene: it checks the network, starts the online services and signs
// the player in (anonymously, silently with the stored session, or with a player account through its
// consent step), fills the account panel's lines, links an anonymous player to a player account and signs
// out. The mission core asks it whether the online services are up: the leaderboard point of a cleared
// mission is sent only then.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/services/errors.h"
#include "engine/services/types.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class VantorAuthentication : public engine::Component {
public:
    using Panel = engine::Ref<engine::Object>;
    using ButtonRef = engine::Ref<engine::ui::Button>;
    using Label = engine::Ref<engine::ui::Label>;

    static inline const std::string kLoginTypeKey = "LoginType";
    static inline const std::string kLinkTypeKey = "LinkType";
    static inline const std::string kLoginAnonymous = "Anonymous";
    static inline const std::string kLoginPlayerAccount = "VantorPlayerAccount";
    static inline const std::string kLineAnonymous = "LOGIN: Anonymous";
    static inline const std::string kLinePlayerAccount = "LOGIN: Vantor Player Account";

    Panel accountPanel, loginPanel, errorPanelVantorAuthe, loginVantorPlayerAccount, linkAnonymousAccount;
    ButtonRef signOutButton, signInPlayerAccountButton, signInAnonymousButton,
        _loginVantorPlayerAccountButton;
    engine::Ref<engine::ui::Toggle> can_PlayerAccountSignOut;
    Label errorStatusVantorAuthe, errorMessageVantorAuthe, userNicknameTxt, textLinkVantorPlayerAccountButton,
        userLoginTxt, userIdTxt;

    static inline engine::Ref<VantorAuthentication> instance;
    bool isConnected = false;
    // True once the online services were initialised; it keeps its value after the opening scene is left.
    static inline bool isInitializeVantorServices = false;

    static void describe(engine::Describe<VantorAuthentication>& d);
    void onCreate() override;
    void start() override;
    void onDestroy() override;

    void SingletonAuthentication();

    // Connectivity, then the services.
    engine::Routine CheckConnectionAndAuthenticate();
    static bool IsConnectedToInternet();
    engine::Routine InitializeVantorServices();
    void EventVantorPlayerAccounts();

    // Sign-in.
    void SignIn();
    void SignInSilentAnonymous();
    void SignInSilent();
    engine::Routine AuthenticateSignIn(bool silent);
    engine::Routine AuthenticateSignInSilent();
    void InitSignIn();
    engine::Routine InitSignInRoutine();
    engine::Routine StartPlayerAccountsSignInAsync();
    void SignInPlayer();
    engine::Routine SignInWithVantorAsync(std::string accessToken);
    engine::Routine UpdateUI();
    void OpenAccountPortal();
    void SignOut();

    // Linking.
    void LoginVantorPlayerAccount_Link();
    void LinkVantorPlayerAccount();
    void LinkVantorPlayerAccount_Link();
    engine::Routine LinkWithVantorAsync(std::string accessToken);
    void CloseBackPanel();
    void CloseErrorPanel();

    // The account panel's lines, in the order login, nickname, ID.
    void TextDisplay(const std::string& login, const std::string& nickname, const std::string& id);
    // "Ace#1234" is "Ace"; a name without "#" stays whole.
    static std::string GetPlayerName(std::string_view serviceName);
    // The login line of a player: a player account once one is linked, whatever the preference says.
    static const std::string& loginLine(const engine::services::PlayerInfo& info);

    // Reads the player's name and linked identities and writes the three lines; the login line falls back
    // to `fallbackLogin` when the identities cannot be read. A failed name read is logged (and shown on the
    // error panel when `showFailure`); *shown tells whether the lines were written.
    engine::Routine ShowAccountLines(std::string fallbackLogin, bool showFailure,
                                     std::shared_ptr<bool> shown);

    // The error panel with this text, logged as an error too.
    void ShowError(const std::string& text);
    // The panel text of a failed player-account step: by the error's kind, or `otherwise` before the text.
    static std::string accountErrorText(const engine::services::ServiceError& e, std::string_view otherwise);

private:
    void setInteractable(const ButtonRef& b, bool on);
    static void storeLoginType(const std::string& kind);
    static void forgetLoginType();

    int signedInHandler_ = 0;
    // Set by the player-account sign-in button until its signed-in event arrives: the link flow's event is
    // not this flow's.
    bool awaitingPlayerAccount_ = false;
};

}  // namespace game
