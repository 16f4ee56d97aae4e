/*
 * Maps a POSIX locale name or a language tag to one of a few language values. The environment
 * supplies the name, Split cuts it into lower-case parts, and the language part decides; the
 * qualifier matters for Chinese alone.
 */
#include "engine/localization/SystemLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The language and the first subtag after it (a script or a region), without codeset or modifier.
struct LocaleParts {
    std::string language;
    std::string qualifier;
};

// For "zh_Hant_TW.UTF-8" the codeset goes first, then "zh" becomes the language and "hant" the
// qualifier; the region after the script is dropped.
LocaleParts Split(std::string_view locale)
{
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t separator = locale.find_first_of("_-");
    if (separator == std::string_view::npos)
        return {Lower(locale), {}};
    const std::string_view rest = locale.substr(separator + 1);
    return {Lower(locale.substr(0, separator)), Lower(rest.substr(0, rest.find_first_of("_-")))};
}

SystemLanguage ChineseOf(const std::string& qualifier)
{
    if (qualifier.empty())
        return SystemLanguage::Chinese;
    if (qualifier == "hant" || qualifier == "tw" || qualifier == "hk" || qualifier == "mo")
        return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
}

} // namespace

SystemLanguage SystemLocale::LanguageOf(std::string_view locale)
{
    const LocaleParts parts = Split(locale);
    if (parts.language.empty() || parts.language == "c" || parts.language == "posix")
        return SystemLanguage::Unknown;
    if (parts.language == "zh")
        return ChineseOf(parts.qualifier);
    if (parts.language == "en")
        return SystemLanguage::English;
    return SystemLanguage::Other;
}

SystemLanguage SystemLocale::Language()
{
    // The first non-empty variable decides even when it names no language: LC_ALL=C gives Unknown,
    // whatever LANG holds.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return LanguageOf(value);
    }
    return SystemLanguage::Unknown;
}

} // namespace engine
