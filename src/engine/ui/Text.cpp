/*
 * Holds a string with its font, size and alignment, and turns it into coloured runs when a reader
 * asks. Setters only store what they are given, apart from the font check and the size floor;
 * runs() notices changes by comparing its inputs with those of the last parse.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiAssets.h"

namespace engine {

struct TextFields {
    static void Describe(TypeBuilder<Text>& type)
    {
        type.Base<Graphic>()
            .Field("text", &Text::text_)
            .Field("richText", &Text::richText_)
            .Field("font", &Text::font_)
            .Field("fontSize", &Text::fontSize_)
            .Field("alignment", &Text::alignment_)
            .Check(&Check);
    }
    // Content may not rely on the fallback Awake gives.
    static void Check(const Text& text, LoadContext& context)
    {
        // Content with a bad size is reported here against its field, while Awake repairs the size
        // of whatever reaches it.
        if (!FontSizeIsUsable(text.fontSize_))
            context.FailAt("fontSize", fmt::format("font size {} is below 1", text.fontSize_));
    }
    static bool FontSizeIsUsable(int size) { return size >= 1; }
};

ENGINE_COMPONENT(Text) { TextFields::Describe(type); }

namespace {
// Lives as long as the program, so drawFont can return a reference to it.
const std::string kDefaultFont;
} // namespace

void Text::Awake()
{
    Graphic::Awake();
    CheckFont();
    if (!TextFields::FontSizeIsUsable(fontSize_)) {
        Log::Error("Text on '{}': font size {} is below 1; using 1", name(), fontSize_);
        fontSize_ = 1;
    }
}

void Text::CheckFont()
{
    // Recomputed in full, so changing to a font that exists also ends an earlier fallback.
    fontMissing_ = !font_.empty() && !UiAssets::Exists(UiAssetKind::Font, font_);
    if (fontMissing_)
        Log::Error("Text on '{}': font '{}' does not exist; drawing with the default font", name(), font_);
}

void Text::SetText(std::string text) { text_ = std::move(text); }

void Text::SetRichText(bool rich) { richText_ = rich; }

void Text::SetFont(std::string font)
{
    if (font == font_)
        return;
    font_ = std::move(font);
    CheckFont();
}

const std::string& Text::drawFont() const { return fontMissing_ ? kDefaultFont : font_; }

void Text::SetFontSize(int size) { fontSize_ = std::max(size, 1); }

const std::vector<TextRun>& Text::runs() const
{
    // parsed_ forces the first parse, when the inputs could happen to equal the cache's initial
    // values.
    if (!parsed_ || parsedText_ != text_ || !(parsedColor_ == color()) || parsedRich_ != richText_) {
        runs_ = ParseRichText(text_, color(), richText_);
        parsedText_ = text_;
        parsedColor_ = color();
        parsedRich_ = richText_;
        parsed_ = true;
    }
    return runs_;
}

std::string Text::shownText() const { return richText_ ? StripRichText(text_) : text_; }

} // namespace engine
