/*
 * Checks how the system language is derived, first from a locale string alone and then from the
 * environment variables that supply it. The second group changes variables of the whole process,
 * so its fixture saves them before a test and restores them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/localization/SystemLocale.h"

namespace engine {
namespace {

TEST(SystemLocale, OnlyALocaleNamingJustChineseIsTheGeneralChineseValue)
{
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The codeset after "." and the modifier after "@" are ignored, and so is letter case. A
    // script or region decides between simplified and traditional: Hans, CN and SG against Hant,
    // TW, HK and MO. "zhx" shows that the language must match as a whole and not as a prefix. "C",
    // "POSIX" and an empty name say nothing about a language, which is Unknown and not Other.
    for (const Case& c : {Case{"zh", SystemLanguage::Chinese}, Case{"zh.UTF-8", SystemLanguage::Chinese}, Case{"ZH", SystemLanguage::Chinese},
                          Case{"zh@stroke", SystemLanguage::Chinese}, Case{"zh_CN", SystemLanguage::ChineseSimplified},
                          Case{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, Case{"zh_SG.GB2312", SystemLanguage::ChineseSimplified},
                          Case{"zh_Hans", SystemLanguage::ChineseSimplified}, Case{"zh-Hans-CN", SystemLanguage::ChineseSimplified},
                          Case{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional}, Case{"zh_HK", SystemLanguage::ChineseTraditional},
                          Case{"zh_MO", SystemLanguage::ChineseTraditional}, Case{"zh-Hant", SystemLanguage::ChineseTraditional},
                          Case{"zh_Hant_TW", SystemLanguage::ChineseTraditional}, Case{"en_US.UTF-8", SystemLanguage::English},
                          Case{"en", SystemLanguage::English}, Case{"de_DE@euro", SystemLanguage::Other}, Case{"zhx", SystemLanguage::Other},
                          Case{"C", SystemLanguage::Unknown}, Case{"C.UTF-8", SystemLanguage::Unknown}, Case{"POSIX", SystemLanguage::Unknown},
                          Case{"", SystemLanguage::Unknown}})
        EXPECT_EQ(SystemLocale::LanguageOf(c.locale), c.language) << "'" << c.locale << "'";
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment : public ::testing::Test {
protected:
    // Listed in order of precedence. The positions also index the saved values.
    static constexpr const char* kVariables[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    void SetUp() override
    {
        // The value is copied into a string because the pointer from getenv may not survive a
        // later setenv. A variable that was not set leaves its slot empty.
        for (int i = 0; i < 3; ++i)
            if (const char* value = std::getenv(kVariables[i]))
                saved_[i] = value;
    }
    void TearDown() override
    {
        for (int i = 0; i < 3; ++i)
            Set(kVariables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    // A null value removes the variable, while "" sets it to empty text. The cases below need both
    // states.
    static void Set(const char* variable, const char* value)
    {
        if (value != nullptr)
            setenv(variable, value, 1);
        else
            unsetenv(variable);
    }

private:
    std::optional<std::string> saved_[3];
};

TEST_F(LocaleEnvironment, TheFirstSetVariableOfAllMessagesAndLangDecides)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        SystemLanguage language;
    };
    // An empty variable is passed over like an unset one: with "", "zh" and "en_US" the second
    // decides. With "en_GB", "zh" and "zh" the first wins, although the other two agree.
    for (const Case& c : {Case{nullptr, nullptr, "zh.UTF-8", SystemLanguage::Chinese}, Case{"zh_CN.UTF-8", nullptr, "zh", SystemLanguage::ChineseSimplified},
                          Case{"", "zh", "en_US", SystemLanguage::Chinese}, Case{"", "", "zh_TW", SystemLanguage::ChineseTraditional},
                          Case{"en_GB", "zh", "zh", SystemLanguage::English}, Case{nullptr, nullptr, nullptr, SystemLanguage::Unknown}}) {
        // Setting or clearing all three for each case keeps the previous case from leaking in.
        Set("LC_ALL", c.all);
        Set("LC_MESSAGES", c.messages);
        Set("LANG", c.lang);
        EXPECT_EQ(SystemLocale::Language(), c.language) << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

} // namespace
} // namespace engine
