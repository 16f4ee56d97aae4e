#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/EnumNames.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

// What a field accepts: anything; digits (and a leading minus); digits shown masked (a PIN);
// anything shown masked (a password).
enum class InputContentType { Standard = 0, IntegerNumber = 1, Pin = 2, Password = 3 };

// A one-line text entry. Touching it selects it (on a phone this is where the on-screen
// keyboard opens) and typing then goes into it; touching elsewhere ends the edit. Text that the
// content type refuses is dropped and the character limit (0: none) counts characters, not
// bytes. onValueChanged is raised with the new text after every change, onEndEdit when the
// edit ends. The text component shows the text (masked as '*' per character when the type
// masks it); the placeholder shows while the text is empty.
class InputField final : public Selectable, public ISelectHandler, public ITextInputHandler {
public:
    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    [[nodiscard]] std::string displayText() const;

    [[nodiscard]] int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    [[nodiscard]] InputContentType contentType() const { return contentType_; }
    void SetContentType(InputContentType type);
    [[nodiscard]] bool masked() const;

    [[nodiscard]] bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    [[nodiscard]] Event<const std::string&>& onValueChanged() { return onValueChanged_; }
    [[nodiscard]] Event<const std::string&>& onEndEdit() { return onEndEdit_; }

    [[nodiscard]] Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    [[nodiscard]] Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnBackspace() override;
    void OnSubmit() override;

protected:
    void Awake() override;
    void EngineDisable() override;

private:
    friend struct InputFieldFields;

    // The part of `text` this field accepts after `kept` characters already in it.
    [[nodiscard]] std::string Accept(std::string_view text, std::size_t kept) const;
    void Change(std::string text, bool notify);
    void UpdateDisplay() const;

    std::string text_;
    int characterLimit_ = 0;
    InputContentType contentType_ = InputContentType::Standard;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::InputContentType, {{engine::InputContentType::Standard, "Standard"},
                                             {engine::InputContentType::IntegerNumber, "IntegerNumber"},
                                             {engine::InputContentType::Pin, "Pin"},
                                             {engine::InputContentType::Password, "Password"}});
