// The text input: a press selects it, the keyboard edits it within its character limit, and enter or a press
// elsewhere ends the edit.
#include "tests/ui/ui_fixture.h"

#include "engine/ui/label.h"
#include "engine/ui/text_input.h"

namespace uitest {
namespace {

class TextInputTest : public UiTest {
protected:
    void SetUp() override {
        scene(R"({"name": "Manager", "components": [{"component": "Receiver"}]},
            {"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
                {"name": "Name", "components": [)" +
              at(0, 0, 400, 100) + R"(, {"component": "TextInput", "fields": {
                    "text": "Commander", "maxCharacters": 5, "label": {"object": "Canvas/Name/Text"},
                    "select": [{"object": "Manager", "method": "Ping"}],
                    "endEdit": [{"object": "Manager", "method": "Say"}]}}],
                 "children": [{"name": "Text", "components": [{"component": "Label"}]}]}]})");
        input = &get<ui::TextInput>("Canvas/Name");
    }
    const std::string& shown() { return get<ui::Label>("Canvas/Name/Text").text; }
    ui::TextInput* input = nullptr;
};

TEST_F(TextInputTest, APressSelectsItAndEnterEndsTheEditWithTheFinalText) {
    EXPECT_EQ(input->text(), "Comma");  // the data's text obeys the limit too
    EXPECT_FALSE(ui().wantsText());
    click({50, 25});
    EXPECT_TRUE(input->isSelected());
    EXPECT_TRUE(ui().wantsText());
    input->setText("");
    for (const char* typed : {"Pil", "ot7"})
        ui().typeText(typed);
    EXPECT_EQ(shown(), "Pilot");
    ui().backspace();
    ui().typeText("\xC3\xA9x");  // é fills the fifth place; x finds no room
    EXPECT_EQ(input->text(), "Pilo\xC3\xA9");
    ui().backspace();                       // takes the whole é, never half of it
    ui().typeText("\n\t\x7F\xFF\xC0\xAF");  // control characters and malformed bytes never enter
    EXPECT_EQ(input->text(), "Pilo");
    ui().submit();
    ui().typeText("Z");  // no longer selected
    EXPECT_EQ(get<Receiver>("Manager").calls, (std::vector<std::string>{"Ping", "Say Pilo"}));
    EXPECT_FALSE(ui().wantsText());
    EXPECT_EQ(shown(), "Pilo");
}

TEST_F(TextInputTest, APressElsewhereEndsTheEditAndEveryListenerGetsTheFinalText) {
    std::vector<std::string> heard;
    auto& receiver = get<Receiver>("Manager");
    input->editEnded.listen(receiver, [&](const std::string& t) {
        heard.push_back(t);
        input->setText("");  // as a nickname panel empties its field
    });
    input->editEnded.listen(receiver, [&](const std::string& t) { heard.push_back(t); });
    click({50, 25});
    input->setText("");
    ui().typeText("Ace");
    click({400, 800});
    EXPECT_EQ(heard, (std::vector<std::string>{"Ace", "Ace"}));
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Ping", "Say Ace"}));
    EXPECT_EQ(input->text(), "");
    EXPECT_FALSE(input->isSelected());
}

TEST_F(TextInputTest, QueuedTextAndEnterReachOnlyTheSelectedInput) {
    auto queue = [&](InputEvent e) { h.world().input().queue(std::move(e)); };
    InputEvent typed{.kind = InputEvent::Kind::Text, .text = "Pil"};
    InputEvent enter{.kind = InputEvent::Kind::Key, .key = Key::Enter};
    queue(typed);  // nothing selected yet: it goes nowhere
    h.frames(1);
    click({50, 25});
    input->setText("");
    queue(typed);
    queue(enter);
    h.frames(1);
    EXPECT_EQ(get<Receiver>("Manager").calls, (std::vector<std::string>{"Ping", "Say Pil"}));
    EXPECT_FALSE(h.world().input().backWentDown()) << "enter is not the back key";
}

TEST_F(TextInputTest, SwitchedOffWhileSelectedItLetsGoWithoutAnEvent) {
    click({50, 25});
    h.world().find("Canvas/Name")->setActive(false);
    EXPECT_FALSE(ui().wantsText());
    ui().submit();
    EXPECT_EQ(get<Receiver>("Manager").calls, std::vector<std::string>{"Ping"});
}

}  // namespace
}  // namespace uitest
