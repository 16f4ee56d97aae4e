#pragma once

#include <string_view>

namespace engine {

// Chinese comes in three values: the general one (a locale that names only the language) and
// the simplified and traditional ones (a locale that names a script or a region).
enum class SystemLanguage { Unknown, English, Chinese, ChineseSimplified, ChineseTraditional, Other };

// The language the device is set to, from the POSIX locale environment.
class SystemLocale {
public:
    // From LC_ALL, else LC_MESSAGES, else LANG (the first that is set and not empty).
    [[nodiscard]] static SystemLanguage Language();

    // A locale name "language[_REGION][.codeset][@modifier]" or a language tag "zh-Hans-CN":
    //   zh, zh.UTF-8                      → Chinese (general)
    //   zh_Hans..., zh_CN, zh_SG, zh_XX   → ChineseSimplified (any region not below)
    //   zh_Hant..., zh_TW, zh_HK, zh_MO   → ChineseTraditional
    //   en...                             → English;  C, POSIX, empty → Unknown;  else Other
    [[nodiscard]] static SystemLanguage LanguageOf(std::string_view locale);
};

} // namespace engine
