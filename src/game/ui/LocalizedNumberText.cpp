/*
 * Looks up a localised text and puts a number in place of its marks, as plain text replacement.
 */
#include "game/ui/LocalizedNumberText.h"

#include "engine/localization/Localization.h"

namespace game {

namespace {
constexpr std::string_view kNumberMark = "[Number]";
}

std::string ReplaceNumber(std::string text, std::int64_t number)
{
    const std::string digits = std::to_string(number);
    // The search resumes behind the inserted digits. With 12, "[Number]/[Number]" becomes
    // "12/[Number]", the search goes on from index 2, and the result is "12/12".
    for (std::size_t at = text.find(kNumberMark); at != std::string::npos; at = text.find(kNumberMark, at + digits.size()))
        text.replace(at, kNumberMark.size(), digits);
    return text;
}

std::string LocalizedNumberText(std::string_view key, std::int64_t number) { return ReplaceNumber(engine::Localization::Get(key), number); }

} // namespace game
