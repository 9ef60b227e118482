// The account side of the opening scene: the link-button check, account deletion with its report, the
// error panel's buttons, the deletion page and the privacy mail link.
#include <optional>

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
#include "game/frontend/VantorAuthentication.h"

namespace game {

namespace services = engine::services;

namespace {

// A toggle that is not set in the scene counts as off, so a missing option can never choose a
// deletion.
bool isOn(const ManagerOpenScript::ToggleRef& t) {
    engine::ui::Toggle* toggle = t.get();
    return toggle && toggle->on();
}

// Puts the line break between lines and not before the first: two calls on an empty text give "A"
// and then "A", a break and "B".
void addLine(std::string& text, const std::string& line) {
    text += (text.empty() ? "" : "\n") + line;
}

}  // namespace

void ManagerOpenScript::CheckIfLinked() {
    startRoutine("CheckIfLinked", CheckIfLinkedRoutine());
}

// The link button can be pressed only while the player has no identity linked. If the query fails,
// the button keeps its state and the error panel says why.
engine::Routine ManagerOpenScript::CheckIfLinkedRoutine() {
    auto playerInfo = services::online().auth().getPlayerInfo();
    co_await playerInfo;
    if (playerInfo.failed()) {
        std::string text = "Error checking connection: " + playerInfo.error().message;
        showResult(text);
        engine::log::error(text);
        co_return;
    }
    if (engine::ui::Button* b = buttonLinkAnonymousAccount.get())
        b->interactable = playerInfo.value().identities.empty();
}

// The one panel serves for failures and for the report of a successful deletion alike.
void ManagerOpenScript::showResult(const std::string& text) {
    if (engine::ui::Label* l = errorMessage.get()) l->text = text;
    showPanel(errorPanelManagerOpen, true);
}

void ManagerOpenScript::OpenAllertDeleteAccountPlayerPanel() {
    click();
    showPanel(deleteAccountPlayerPanel, true);
    showPanel(accountPlayerPanel, false);
}

// Shared by frameStep, which sets the confirm button from it, and DeleteAccountPlayer, which asks
// again at the press because the button shows the state of the last frame.
bool ManagerOpenScript::deletionMayStart() const {
    return services::online().auth().isSignedIn() &&
           (isOn(can_DataGamePlayerDelete) || isOn(can_AuthenticationAccountDelete) ||
            isOn(can_VantorPlayerAccountDelete));
}

void ManagerOpenScript::DeleteAccountPlayer() {
    click();
    // Nothing to delete without a player, and nothing chosen is nothing to confirm.
    if (!deletionMayStart()) {
        engine::log::warning("account deletion: needs a signed-in player and at least one option");
        return;
    }
    startRoutine("DeleteAccountPlayer", DeleteAccountPlayerRoutine());
}

// Works through the chosen options in a fixed order: game data, account, page. The first service
// failure skips the steps after it, but what was already deleted stays deleted and stays in the
// report.
engine::Routine ManagerOpenScript::DeleteAccountPlayerRoutine() {
    auto& online = services::online();
    // The options are read once, before the first wait, so a toggle changed while a request is
    // running does not alter what gets deleted.
    const bool data = isOn(can_DataGamePlayerDelete), account = isOn(can_AuthenticationAccountDelete),
               page = isOn(can_VantorPlayerAccountDelete);
    std::string report;
    std::optional<services::ServiceError> failure;

    // Comes before the account step because that one signs the player out, and the rename and the
    // erase both act on the signed-in player. The rename goes first: if it fails, the stored data
    // has not been touched.
    if (data) {
        auto rename = online.auth().updatePlayerName("Anonymous");
        co_await rename;
        if (rename.failed()) {
            failure = rename.error();
        } else {
            auto erase = online.cloudSave().deleteKey(GameManagerGlobal::kKey);
            co_await erase;
            if (erase.failed()) {
                failure = erase.error();
            } else {
                // What is gone from the store must not come back with the next save of this run.
                if (GameManagerGlobal* g = GameManagerGlobal::instance.get()) g->forgetPlayer();
                accountDelete = true;
                addLine(report, "GAME DATA DELETED!");
            }
        }
    }
    if (!failure && account) {
        auto remove = online.auth().deleteAccount();
        co_await remove;
        if (remove.failed()) {
            failure = remove.error();
        } else {
            // Nothing of the deleted player may sign in again: its session, the player account's token and
            // the login keys go.
            online.auth().signOut(true);
            online.playerAccounts().signOut();
            auto& prefs = engine::platform::preferences();
            prefs.remove(VantorAuthentication::kLoginTypeKey);
            prefs.remove(VantorAuthentication::kLinkTypeKey);
            prefs.save();
            GoogleUserProfile::setAnonymous(false);
            GoogleUserProfile::setPlayerAccount(false);
            // The record is forgotten here too, since the account can be deleted without the game
            // data option having been chosen.
            if (GameManagerGlobal* g = GameManagerGlobal::instance.get()) g->forgetPlayer();
            accountDelete = true;
            addLine(report, "ELIMINATED VANTOR ACCOUNT!");
        }
    }
    // A page that does not open is no failure: it adds its own line to the report and the result
    // is not treated as an error.
    if (!failure && page) {
        addLine(report, OpenDeleteVantorPLayerAccountPortal() ? "ACCOUNT DELETION PAGE OPENED!"
                                                              : "ACCOUNT DELETION PAGE NOT AVAILABLE!");
    }
    showPanel(deleteAccountPlayerPanel, false);
    // With all three options on and the account step failing, the report reads "GAME DATA
    // DELETED!" followed by a "Failed to delete: " line, and the page is not opened.
    if (failure) {
        std::string text = "Failed to delete: " + errorText(*failure);
        engine::log::error(text);
        addLine(report, text);
    }
    showResult(report);
}

// False means either that the address was refused or that the platform did not open it; the
// deletion report words both the same way.
bool ManagerOpenScript::OpenDeleteVantorPLayerAccountPortal() {
    if (!URL_Privacy::isWebPage(urlDeleteVantorPlayerAccount)) {
        engine::log::warning("account deletion page refused: not an https:// address");
        return false;
    }
    return engine::platform::openLink(urlDeleteVantorPlayerAccount);
}

// Closing the panel leads on to QuitApplication, while BackPanelError is the way to stay in the
// game.
void ManagerOpenScript::ClosePanelError() {
    showPanel(errorPanelManagerOpen, false);
    QuitApplication();
}

// Returns to the account panel whichever panel was open before the error, and hides the deletion
// panel in case it is still showing.
void ManagerOpenScript::BackPanelError() {
    showPanel(errorPanelManagerOpen, false);
    showPanel(deleteAccountPlayerPanel, false);
    showPanel(accountPlayerPanel, true);
}

std::string ManagerOpenScript::privacyMailLink(const std::string& address) {
    // Any of these would end the address and start a header of the link's own making.
    if (address.empty() || address.find_first_of("?&%\r\n") != std::string::npos) return {};
    return engine::platform::mailtoLink(address, kMailSubject, kMailBody);
}

void ManagerOpenScript::LinkEmailVantorPrivacy() {
    std::string link = privacyMailLink(emailVantorPrivacy);
    if (link.empty()) {
        engine::log::warning(
            "privacy mail link refused: the address is empty or holds ?, &, % or a line break");
        return;
    }
    engine::platform::openLink(link);
}

}  // namespace game
