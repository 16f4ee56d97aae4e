/*
 * Checks how an input field gains and loses focus, which characters it accepts and what it
 * displays. The fixture builds a field with a text for its content and another for its hint, and
 * records both of its events. Typing goes through the EventSystem rather than to the field, so it
 * only arrives once the field has been selected, by a tap or from code.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        GameObject& canvas = MakeCanvas("Canvas");
        GameObject& object = MakeElement("Code", canvas, {100, 100}, {400, 80});
        object.AddComponent<Image>();
        field = &object.AddComponent<InputField>();
        shown = &MakeElement("Shown", object, {0, 0}, {400, 80}).AddComponent<Text>();
        // Neither of the two texts takes touches, so a tap lands on the field's own picture
        // beneath them.
        shown->SetRaycastTarget(false);
        field->SetTextComponent(shown);
        hint = &MakeElement("Hint", object, {0, 0}, {400, 80}).AddComponent<Text>();
        hint->SetText("Enter code");
        hint->SetRaycastTarget(false);
        field->SetPlaceholder(hint);
        // Gives the tap that ends the edit a real element to land on, outside the field.
        MakeImage("Elsewhere", canvas, {600, 600}, {100, 100});
        field->onValueChanged().Add([this](const std::string& text) { changes.push_back(text); });
        field->onEndEdit().Add([this](const std::string& text) { ends.push_back(text); });
    }
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TouchingTheFieldLetsTypingInAndTouchingElsewhereEndsTheEdit)
{
    EventSystem::SendText("12");
    EXPECT_EQ(field->text(), "") << "not selected yet";
    Tap({200, 130});
    EXPECT_TRUE(field->isFocused());
    EventSystem::SendText("12");
    EventSystem::SendText("3");
    EventSystem::SendBackspace();
    EventSystem::SendText("4");
    // Every change is reported with the whole new text, the backspace included: 123 goes back to
    // 12 before the 4 makes it 124.
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "123", "12", "124"}));
    Tap({650, 650});
    EXPECT_FALSE(field->isFocused());
    // The end of the edit is reported once, with the final text, and not while typing goes on.
    EXPECT_EQ(ends, (std::vector<std::string>{"124"}));
}

TEST_F(InputFieldTest, APinKeepsFourDigitsAndShowsThemMasked)
{
    field->SetContentType(InputContentType::Pin);
    field->SetCharacterLimit(4);
    // Focus and selection are set from code here, in place of the tap used in the test above.
    field->ActivateInputField();
    EventSystem::SetSelected(&field->gameObject());
    // Letters, dashes and spaces are left out and do not use up the limit, so 1, 2, 3 and 4 are
    // kept and the 5 comes too late.
    EventSystem::SendText("1a2-3 45");
    EXPECT_EQ(field->text(), "1234");
    // The mask exists only in what is displayed; text() still returns the digits.
    EXPECT_EQ(field->displayText(), "****");
    EXPECT_EQ(shown->text(), "****");
    EXPECT_FALSE(hint->enabled());
    field->SetText("");
    EXPECT_TRUE(hint->enabled()) << "the placeholder shows while the field is empty";

    field->SetContentType(InputContentType::Standard);
    field->SetCharacterLimit(3);
    // The limit holds for text set from code too. In UTF-8 each of these letters takes two bytes,
    // so a limit of three bytes would cut the second letter in half.
    field->SetText("ключ");
    EXPECT_EQ(field->text(), "клю") << "the limit counts characters, not bytes";
    EXPECT_EQ(field->displayText(), "клю");
}

TEST_F(InputFieldTest, ANonInteractableFieldTakesNoTyping)
{
    field->SetInteractable(false);
    // The tap is inside the field, so only the interactable state can keep it from gaining focus.
    Tap({200, 130});
    EventSystem::SendText("9");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");
}

} // namespace
} // namespace engine::testing
