/*
 * Holds the text of an input field, copies it to the label after each edit and reports selection
 * and the end of editing. A press only asks the UI system to select the field; the system then
 * calls gainSelection, passes on typing and calls endEdit, so which field is selected is decided
 * there and isSelected_ just follows.
 */
#include "engine/ui/text_input.h"

#include "engine/core/world.h"
#include "engine/ui/label.h"
#include "engine/ui/method_call_codec.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine::ui {
namespace {

// Negative becomes 0, as no limit, rather than wrapping to a huge unsigned number.
std::size_t limitOf(int maxCharacters) {
    return maxCharacters > 0 ? static_cast<std::size_t>(maxCharacters) : 0;
}

}  // namespace

void TextInput::setText(std::string_view text) {
    // Built aside, so a view into text_ itself stays valid while it is read.
    std::string fresh;
    utf8::appendPrintable(fresh, text, limitOf(maxCharacters));
    text_ = std::move(fresh);
    showText();
}

void TextInput::typeText(std::string_view utf8) {
    utf8::appendPrintable(text_, utf8, limitOf(maxCharacters));
    showText();
}

void TextInput::backspace() {
    utf8::popBack(text_);
    showText();
}

void TextInput::showText() {
    if (Label* l = label.get()) l->text = text_;
}

// The text from the data obeys the limit too.
void TextInput::onCreate() {
    setText(std::string(text_));
}

// The system forgets the field without ending the edit, so switching it off sends no end-of-edit
// event.
void TextInput::onDisable() {
    if (auto* ui = world().system<UiSystem>()) ui->forget(*this);
    isSelected_ = false;
}

void TextInput::pointerDown(const PointerEvent&) {
    if (!interactable) return;
    if (auto* ui = world().system<UiSystem>()) ui->select(*this);
}

void TextInput::gainSelection() {
    isSelected_ = true;
    std::string now = text_;  // listeners may change the text; each sees it as it was selected
    for (std::size_t i = 0; i < selectCalls.size(); ++i)
        selectCalls[i].invoke(Value(now));
    selected.fire(now);
}

void TextInput::endEdit() {
    // Cleared before the calls, so they see the field as no longer selected.
    isSelected_ = false;
    std::string finalText = text_;  // a listener emptying the field must not change what the next one reads
    for (std::size_t i = 0; i < endEditCalls.size(); ++i)
        endEditCalls[i].invoke(Value(finalText));
    editEnded.fire(finalText);
}

void TextInput::describe(Describe<TextInput>& d) {
    d.field("text", &TextInput::text_)
        .field("interactable", &TextInput::interactable)
        .field("maxCharacters", &TextInput::maxCharacters)
        .field("label", &TextInput::label)
        .field("endEdit", &TextInput::endEditCalls)
        .field("select", &TextInput::selectCalls)
        .check([](const TextInput& t) {
            return t.maxCharacters >= 0 ? std::string() : "maxCharacters must not be negative";
        });
}

}  // namespace engine::ui
