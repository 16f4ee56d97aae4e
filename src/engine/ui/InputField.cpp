/*
 * Keeps an editable UTF-8 text and mirrors it into a text component and a placeholder. Text from
 * setters and typing is filtered by Accept and then stored by Change, which refreshes the display
 * and raises the change event. Selection drives focus: OnSelect starts editing, while OnDeselect
 * or OnSubmit ends it, and typing is ignored without focus.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

struct InputFieldFields {
    static void Describe(TypeBuilder<InputField>& type)
    {
        type.Base<Selectable>()
            .Field("text", &InputField::text_)
            .Field("characterLimit", &InputField::characterLimit_)
            .Field("contentType", &InputField::contentType_)
            .Field("textComponent", &InputField::textComponent_)
            .Field("placeholder", &InputField::placeholder_);
    }
};

ENGINE_COMPONENT(InputField) { InputFieldFields::Describe(type); }

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
bool ContinuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

std::size_t CharacterCount(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) { return !ContinuesCharacter(byte); }));
}

// Calls `each` with every UTF-8 character of `text` until it returns false.
template <typename Each>
void ForEachCharacter(std::string_view text, Each each)
{
    std::size_t at = 0;
    while (at < text.size()) {
        // The first byte is always taken, so the loop advances even on malformed text.
        std::size_t end = at + 1;
        while (end < text.size() && ContinuesCharacter(text[end]))
            ++end;
        if (!each(text.substr(at, end - at)))
            return;
        at = end;
    }
}

} // namespace

void InputField::Awake()
{
    Selectable::Awake();
    if (characterLimit_ < 0) {
        Log::Error("InputField on '{}': character limit {} is negative; using none", name(), characterLimit_);
        characterLimit_ = 0;
    }
    // The text is repaired directly rather than through Change, so starting up raises no change
    // event.
    std::string accepted = Accept(text_, 0);
    if (accepted != text_) {
        Log::Error("InputField on '{}': text '{}' does not fit its content type or limit; keeping '{}'", name(), text_, accepted);
        text_ = std::move(accepted);
    }
    UpdateDisplay();
}

// Focus is dropped without raising the end-edit event, unlike DeactivateInputField.
void InputField::EngineDisable() { focused_ = false; }

bool InputField::masked() const { return contentType_ == InputContentType::Pin || contentType_ == InputContentType::Password; }

// Filters `text` as if it followed `kept` characters already in the field. With a limit of 5 and 3
// kept, "abcd" yields "ab". Refused characters do not use up the limit.
std::string InputField::Accept(std::string_view text, std::size_t kept) const
{
    const bool digitsOnly = contentType_ == InputContentType::IntegerNumber || contentType_ == InputContentType::Pin;
    const auto limit = static_cast<std::size_t>(characterLimit_);
    std::string accepted;
    std::size_t count = kept;
    ForEachCharacter(text, [&](std::string_view character) {
        if (characterLimit_ > 0 && count >= limit)
            return false;
        const char first = character.front();
        const bool digit = first >= '0' && first <= '9';
        // A minus is taken only as the very first character: for integers "-1-2" becomes "-12",
        // and a minus typed after existing text is dropped.
        const bool leadingMinus = contentType_ == InputContentType::IntegerNumber && first == '-' && count == 0;
        if (first == '\n' || first == '\r' || (digitsOnly && !digit && !leadingMinus))
            return true;
        accepted += character;
        ++count;
        return true;
    });
    return accepted;
}

void InputField::Change(std::string text, bool notify)
{
    if (text == text_)
        return;
    text_ = std::move(text);
    // The display is refreshed before the event, so listeners find text and display in agreement.
    UpdateDisplay();
    if (notify)
        onValueChanged_.Raise(text_);
}

void InputField::SetText(std::string text) { Change(Accept(text, 0), true); }
void InputField::SetTextWithoutNotify(std::string text) { Change(Accept(text, 0), false); }

std::string InputField::displayText() const { return masked() ? std::string(CharacterCount(text_), '*') : text_; }

void InputField::SetCharacterLimit(int limit)
{
    characterLimit_ = std::max(limit, 0);
    // Filters the current text again, so a lower limit cuts it and raises the change event.
    SetText(text_);
}

void InputField::SetContentType(InputContentType type)
{
    contentType_ = type;
    SetText(text_);
    // Needed even when the text is unchanged, as Change then returns early: "1234" going from
    // IntegerNumber to Pin stays the same text but must now show as "****".
    UpdateDisplay();
}

void InputField::SetTextComponent(Text* text)
{
    textComponent_ = Ref<Text>(text);
    UpdateDisplay();
}

void InputField::SetPlaceholder(Graphic* placeholder)
{
    placeholder_ = Ref<Graphic>(placeholder);
    UpdateDisplay();
}

void InputField::UpdateDisplay() const
{
    if (Text* shown = textComponent_.Get())
        shown->SetText(displayText());
    if (Graphic* hint = placeholder_.Get())
        hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField()
{
    if (IsInteractable())
        focused_ = true;
}

void InputField::DeactivateInputField()
{
    if (!focused_)
        return;
    // Cleared before the event, so a submit followed by a deselect raises end-edit only once.
    focused_ = false;
    onEndEdit_.Raise(text_);
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnTextInput(std::string_view utf8)
{
    if (!focused_ || !IsInteractable())
        return;
    // Only the new part is filtered; the existing length is passed so that the limit and the minus
    // rule apply to the whole.
    Change(text_ + Accept(utf8, CharacterCount(text_)), true);
}

void InputField::OnBackspace()
{
    if (!focused_ || !IsInteractable() || text_.empty())
        return;
    // Steps back over continuation bytes to remove a whole character. For "aé", three bytes long,
    // cut goes from 2 to 1 and "a" remains.
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && ContinuesCharacter(text_[cut]))
        --cut;
    Change(text_.substr(0, cut), true);
}

// Ends editing but leaves the object selected; further typing is ignored until the field is
// activated again.
void InputField::OnSubmit() { DeactivateInputField(); }

} // namespace engine
