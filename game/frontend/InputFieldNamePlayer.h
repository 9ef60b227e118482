#pragma once
// The nickname panel of the opening scene: it checks the typed name (letters and digits only, no blanks
// around it, within the service's name limit), stores an accepted one in the record and saves it, sends it
// to the online service, updates the account panel's nickname line and, two seconds later, asks the scene
// to close the panel, which on a first run starts the menu reveal.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"

namespace engine {
template <class T>
class Describe;
}

namespace game {

class InputFieldNamePlayer : public engine::Component {
public:
    static inline const std::string kPromptChoose = "Choose your nickname\nCommander!";
    static inline const std::string kPromptChange = "You can change nickname\nCommander!";
    static constexpr engine::Color kRed{1, 0, 0, 1};
    static constexpr engine::Color kWhite{1, 1, 1, 1};
    static constexpr float kErrorSeconds = 2.5f;
    static constexpr float kCloseSeconds = 2;

    engine::Ref<engine::ui::TextInput> inputField;
    std::string nickName;
    engine::Ref<engine::ui::Label> nickNameText, displayNickName;
    bool stopUpdate = false;
    engine::Ref<engine::ui::Button> buttonClose;

    static void describe(engine::Describe<InputFieldNamePlayer>& d);
    void start() override;
    void frameStep(float dt) override;

    void EnableDisplayText();
    void OnEndEdit(const std::string& text);
    void OnSubmit();
    engine::Routine ErrorStringEmpty();
    engine::Routine ErrorOnlySpaces();
    engine::Routine ErrorIllegalCharacters();
    engine::Routine ErrorTooLong();
    engine::Routine AcceptName(std::string name);
    engine::Routine NickNamePanelClose();

    // What an edit comes to: which error routine runs, or none for a name to accept.
    enum class Verdict { Accepted, Empty, BlanksAround, TooLong, IllegalCharacters };
    static Verdict judge(std::string_view text);

    // "Commander\n\"Ace\"" and "Welcome aboard\nCommander\n\"Ace\"!".
    static std::string commanderLine(const std::string& name);
    static std::string welcomeLine(const std::string& name);

private:
    engine::Routine showError(std::string logText, std::string panelText);
    void setPrompt(const std::string& text, engine::Color color);
    void emptyField();
};

}  // namespace game
