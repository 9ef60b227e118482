#pragma once
// A one-line text input. A press on it selects it (the select event, with its text); while selected it takes
// the keyboard through the UI system: typed text, backspace, and enter, which ends the edit (the end-of-edit
// event, with the final text). A press anywhere else ends the edit too. Text is UTF-8; the character limit
// counts characters, and control characters never enter. Its label shows the text.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/ui/event.h"
#include "engine/ui/method_call.h"
#include "engine/ui/pointer.h"
#include "engine/ui/widget.h"

namespace engine {
template <class T>
class Describe;
}

namespace engine::ui {

class Label;

class TextInput : public Widget, public PointerListener {
public:
    bool interactable = true;
    int maxCharacters = 0;  // 0: no limit
    Ref<Label> label;
    std::vector<MethodCall> endEditCalls;
    std::vector<MethodCall> selectCalls;
    Event<const std::string&> editEnded;
    Event<const std::string&> selected;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) without any event.
    void setText(std::string_view text);
    bool isSelected() const { return isSelected_; }

    // The keyboard, while selected (the UI system passes it on).
    void typeText(std::string_view utf8);
    void backspace();

    void onCreate() override;
    void onDisable() override;
    void pointerDown(const PointerEvent& e) override;
    bool acceptsInput() const override { return interactable; }
    bool onlyClicks() const override { return true; }
    static void describe(Describe<TextInput>& d);

private:
    friend class UiSystem;
    void showText();
    void gainSelection();
    void endEdit();
    std::string text_;
    bool isSelected_ = false;
};

}  // namespace engine::ui
