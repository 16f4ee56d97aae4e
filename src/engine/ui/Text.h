#pragma once

#include <string>
#include <vector>

#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// Text on a UI element, plain or rich. Rich text reads colour markup (see ParseRichText); text
// outside any markup is drawn in the element's colour. The front end lays out the runs in the
// element's rect. A font that does not exist is logged naming the object; the default font
// (an empty name) is drawn instead.
class Text final : public Graphic {
public:
    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string text);
    [[nodiscard]] bool richText() const { return richText_; }
    void SetRichText(bool rich);

    // What to draw: coloured runs by line.
    [[nodiscard]] const std::vector<TextRun>& runs() const;
    // The text as shown, markup taken out when rich.
    [[nodiscard]] std::string shownText() const;

    [[nodiscard]] const std::string& font() const { return font_; }
    [[nodiscard]] const std::string& drawFont() const;
    void SetFont(std::string font);
    // At least 1.
    [[nodiscard]] int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    [[nodiscard]] TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }

protected:
    void Awake() override;

private:
    friend struct TextFields;

    void CheckFont();

    std::string text_;
    bool richText_ = true;
    std::string font_;
    bool fontMissing_ = false;
    int fontSize_ = 36;
    TextAnchor alignment_ = TextAnchor::UpperLeft;

    // Parsed on demand; the colour is part of the key since plain text takes it too.
    mutable std::vector<TextRun> runs_;
    mutable std::string parsedText_;
    mutable Color parsedColor_;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::TextAnchor, {{engine::TextAnchor::UpperLeft, "UpperLeft"},
                                       {engine::TextAnchor::UpperCenter, "UpperCenter"},
                                       {engine::TextAnchor::UpperRight, "UpperRight"},
                                       {engine::TextAnchor::MiddleLeft, "MiddleLeft"},
                                       {engine::TextAnchor::MiddleCenter, "MiddleCenter"},
                                       {engine::TextAnchor::MiddleRight, "MiddleRight"},
                                       {engine::TextAnchor::LowerLeft, "LowerLeft"},
                                       {engine::TextAnchor::LowerCenter, "LowerCenter"},
                                       {engine::TextAnchor::LowerRight, "LowerRight"}});
