/*
 * Takes a typed nickname from the text input to the player's record and then to the online
 * service. When an edit ends the text is judged: a rejected one shows a red message for a while,
 * an accepted one is stored and saved before the service is asked, so it stays even if that
 * request fails. After the service has taken it, a last routine waits and closes the panel.
 */
#include "game/frontend/InputFieldNamePlayer.h"

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/online_services.h"
#include "game/core/GameManagerGlobal.h"
#include "game/frontend/ManagerOpenScript.h"
#include "game/frontend/ServiceErrorText.h"
#include "game/frontend/VantorAuthentication.h"

namespace game {

namespace services = engine::services;
using I = InputFieldNamePlayer;

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Plain ASCII only: an accented letter, or a byte of any other multi-byte UTF-8 character, counts
// as illegal.
bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

void InputFieldNamePlayer::describe(engine::Describe<InputFieldNamePlayer>& d) {
    d.field("inputField", &I::inputField)
        .field("nickNameText", &I::nickNameText)
        .field("displayNickName", &I::displayNickName)
        .field("buttonClose", &I::buttonClose)
        .method("OnSubmit", &I::OnSubmit)
        .routine("ErrorStringEmpty", &I::ErrorStringEmpty)
        .routine("ErrorOnlySpaces", &I::ErrorOnlySpaces)
        .routine("ErrorIllegalCharacters", &I::ErrorIllegalCharacters)
        .routine("ErrorTooLong", &I::ErrorTooLong);
    d.check([](const I& i) -> std::string {
        return i.inputField ? std::string() : "inputField needs the panel's text input";
    });
}

void InputFieldNamePlayer::start() {
    if (engine::ui::TextInput* field = inputField.get()) {
        // The field takes no more than the service stores.
        constexpr int kLimit = static_cast<int>(services::kMaxPlayerNameLength);
        // A limit of 0 or less counts as unset and is replaced; a smaller positive limit set on
        // the field is kept.
        if (field->maxCharacters <= 0 || field->maxCharacters > kLimit) field->maxCharacters = kLimit;
        field->editEnded.listen(*this, [this](const std::string& text) { OnEndEdit(text); });
    }
    stopUpdate = false;
}

// Polls until the record is ready, fills the labels once, then stops itself through stopUpdate.
void InputFieldNamePlayer::frameStep(float) {
    if (stopUpdate) return;
    // Once the record's check has finished: before, its name is not the player's yet.
    GameManagerGlobal* g = ManagerOpenScript::readyRecord();
    if (!g) return;
    EnableDisplayText();
    stopUpdate = true;
}

void InputFieldNamePlayer::EnableDisplayText() {
    GameManagerGlobal* g = GameManagerGlobal::instance.get();
    std::string name = g ? g->namePlayer : std::string();
    // An empty name leaves the commander line as it is; only the prompt below changes with it.
    if (!name.empty())
        if (engine::ui::Label* l = displayNickName.get()) l->text = commanderLine(name);
    if (engine::ui::Label* l = nickNameText.get()) l->text = name.empty() ? kPromptChoose : kPromptChange;
}

// The order of the tests decides which message the player sees. " Ace " trims from 5 characters to
// 3, so it is BlanksAround; "A b" has no outer blanks and fails on its inner space as
// IllegalCharacters; a text of blanks alone trims to nothing and is Empty, not BlanksAround.
InputFieldNamePlayer::Verdict InputFieldNamePlayer::judge(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    if (first == last) return Verdict::Empty;
    if (last - first < text.size()) return Verdict::BlanksAround;
    for (char c : text)
        if (!isLetterOrDigit(c)) return Verdict::IllegalCharacters;
    // Reached only with ASCII letters and digits, so the byte count here equals the number of
    // characters.
    if (text.size() > services::kMaxPlayerNameLength) return Verdict::TooLong;
    return Verdict::Accepted;
}

void InputFieldNamePlayer::OnEndEdit(const std::string& text) {
    switch (judge(text)) {
        case Verdict::Empty:
            startRoutine("ErrorStringEmpty");
            return;
        case Verdict::BlanksAround:
            startRoutine("ErrorOnlySpaces");
            return;
        case Verdict::IllegalCharacters:
            startRoutine("ErrorIllegalCharacters");
            return;
        case Verdict::TooLong:
            startRoutine("ErrorTooLong");
            return;
        case Verdict::Accepted:
            // AcceptName takes an argument, so it is not registered by name in describe like the
            // error routines; the routine object itself is handed over.
            startRoutine("AcceptName", AcceptName(text));
            return;
    }
}

// Only logs and clears the field; judging and storing a name hang on the edit-ended event.
void InputFieldNamePlayer::OnSubmit() {
    engine::ui::TextInput* field = inputField.get();
    engine::log::info("Input dell'utente: " + (field ? field->text() : std::string()));
    emptyField();
}

std::string InputFieldNamePlayer::commanderLine(const std::string& name) {
    return "Commander\n\"" + name + "\"";
}

std::string InputFieldNamePlayer::welcomeLine(const std::string& name) {
    return "Welcome aboard\nCommander\n\"" + name + "\"!";
}

void InputFieldNamePlayer::setPrompt(const std::string& text, engine::Color color) {
    if (engine::ui::Label* l = nickNameText.get()) {
        l->text = text;
        l->color = color;
    }
}

void InputFieldNamePlayer::emptyField() {
    if (engine::ui::TextInput* field = inputField.get()) field->setText("");
}

// The strings are taken by value because the routine outlives its caller's temporaries. The typed
// text stays visible beside the message and is cleared after the wait.
engine::Routine InputFieldNamePlayer::showError(std::string logText, std::string panelText) {
    engine::log::error(logText);
    setPrompt(panelText, kRed);
    co_await engine::seconds(kErrorSeconds);
    emptyField();
    // Looked up after the wait, so the prompt that returns matches the name the record holds by
    // then.
    GameManagerGlobal* g = GameManagerGlobal::instance.get();
    setPrompt(g && !g->namePlayer.empty() ? kPromptChange : kPromptChoose, kWhite);
}

engine::Routine InputFieldNamePlayer::ErrorStringEmpty() {
    return showError("Errore: la stringa non può essere vuota.", "Error!\nString cannot be empty!");
}

engine::Routine InputFieldNamePlayer::ErrorOnlySpaces() {
    return showError("Errore: la stringa non può contenere solo spazi.",
                     "Error!\nString cannot contain only spaces!");
}

engine::Routine InputFieldNamePlayer::ErrorIllegalCharacters() {
    return showError("Errore: la stringa contiene caratteri non ammessi.",
                     "Error!\nString contains illegal characters!");
}

engine::Routine InputFieldNamePlayer::ErrorTooLong() {
    return showError("Errore: la stringa è troppo lunga.", "Error!\nString is too long!");
}

// The name is a copy held by the routine, since it is needed again after the service has answered.
engine::Routine InputFieldNamePlayer::AcceptName(std::string name) {
    GameManagerGlobal* g = ManagerOpenScript::readyRecord();
    if (!g) {
        // Without the player's record the name would be lost, or overwritten by what the check loads.
        engine::log::error("nickname not taken: the record is not loaded");
        co_return;
    }
    nickName = name;
    g->namePlayer = name;
    if (g->isFirstAccess) g->isFirstAccess = false;
    // Saved ahead of the service call, so the record does not depend on the answer.
    g->SaveDataGameCloud();
    // Locked while the request runs. Both ways out give the button back: the failure branch below
    // at once, the success path in NickNamePanelClose.
    if (engine::ui::Button* b = buttonClose.get()) b->interactable = false;
    emptyField();
    setPrompt(welcomeLine(name), kWhite);
    if (engine::ui::Label* l = displayNickName.get()) l->text = commanderLine(name);

    auto update = services::online().auth().updatePlayerName(name);
    co_await update;
    if (update.failed()) {
        engine::log::error("Failed to update player name: " + errorText(update.error()));
        // The record holds the name already: the panel's own close button lets the player go on.
        if (engine::ui::Button* b = buttonClose.get()) b->interactable = true;
        co_return;
    }
    // The account panel's line changes only after the service has accepted the name, unlike the
    // commander line above.
    if (VantorAuthentication* v = VantorAuthentication::instance.get())
        if (engine::ui::Label* l = v->userNicknameTxt.get()) l->text = "NICKNAME: " + name;
    emptyField();
    startRoutine("NickNamePanelClose", NickNamePanelClose());
}

engine::Routine InputFieldNamePlayer::NickNamePanelClose() {
    co_await engine::seconds(kCloseSeconds);
    if (ManagerOpenScript* m = ManagerOpenScript::instance.get()) m->NickNameClosePanel();
    // Unlocked only after the panel has been asked to close, so the player cannot press the button
    // during the wait; it is ready for the next opening.
    if (engine::ui::Button* b = buttonClose.get()) b->interactable = true;
}

}  // namespace game
