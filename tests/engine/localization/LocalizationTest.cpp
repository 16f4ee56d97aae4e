/*
 * Checks the text table: loading it, looking up keys in the current language and validating it as
 * content. Table, language, content root and recent log are global, so the fixture puts them back
 * around each test. A test either uses the shipped content or writes small tables to a scratch
 * folder and points the root there. A failed lookup returns its key, so results are compared with
 * the key, and the log tells the causes apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "engine/localization/Localization.h"

namespace engine {
namespace {

// Counts lines rather than testing for one, so that a repeated message shows. Callers pass the key
// in its quotes, which keeps a longer key from matching.
int LogLinesMentioning(std::string_view fragment)
{
    const auto& recent = Log::Recent();
    return static_cast<int>(std::count_if(recent.begin(), recent.end(), [&](const Log::Entry& e) { return e.message.find(fragment) != std::string::npos; }));
}

class LocalizationTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::ClearRecent();
        Localization::Unload();
        Localization::SetLanguage("EN");
        Content::SetRoot(SPELLHANDS_CONTENT_DIR);
    }
    void TearDown() override
    {
        Localization::Unload();
        Localization::SetLanguage("EN");
        // The root goes back to the shipped content before the scratch folder it may point at is
        // deleted.
        Content::SetRoot(SPELLHANDS_CONTENT_DIR);
        if (!scratch_.empty())
            std::filesystem::remove_all(scratch_);
    }

    // Points content/ at a scratch folder holding `files`.
    void UseContent(std::initializer_list<std::pair<const char*, const char*>> files)
    {
        // The folder depends on the process id alone, so a second call in the same test adds to
        // the same folder.
        scratch_ = std::filesystem::temp_directory_path() / ("spellhands-localization-" + std::to_string(getpid()));
        std::filesystem::create_directories(scratch_);
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before the root moves to them.
        for (const auto& [name, text] : files)
            std::ofstream(scratch_ / name) << text;
        Content::SetRoot(scratch_);
    }

private:
    std::filesystem::path scratch_;
};

TEST_F(LocalizationTable, TheGameTableHasEveryKeyTheGameLooksUpInBothLanguages)
{
    ASSERT_TRUE(Localization::LoadTable("Localization"));
    for (const char* key : {"Settings.On", "Settings.Off", "Store.UnlockAtLevel", "Upgrade.Level", "Upgrade.MaxLevel"}) {
        Localization::SetLanguage("EN");
        const std::string english = Localization::Get(key);
        Localization::SetLanguage("CN");
        const std::string chinese = Localization::Get(key);
        // A lookup that fails gives the key, so a differing result proves that a text exists. The
        // last comparison shows that switching the language takes effect without loading the table
        // again.
        EXPECT_NE(english, key);
        EXPECT_NE(chinese, key);
        EXPECT_NE(chinese, english) << key;
    }
    Localization::SetLanguage("EN");
    // The lookup hands back the placeholder as written; filling it in is left to the caller.
    EXPECT_NE(Localization::Get("Upgrade.Level").find("[Number]"), std::string::npos);
    EXPECT_TRUE(Log::Recent().empty());
}

TEST_F(LocalizationTable, AMissingKeyShowsTheKeyAndIsLoggedOnce)
{
    ASSERT_TRUE(Localization::LoadTable("Localization"));
    EXPECT_EQ(Localization::Get("Shop.Absent"), "Shop.Absent");
    EXPECT_EQ(Localization::Get("Shop.Absent"), "Shop.Absent");
    EXPECT_EQ(Localization::Get("Other.Missing"), "Other.Missing");
    // Two lookups of one key leave one line, while the other missing key still gets a line of its
    // own.
    EXPECT_EQ(LogLinesMentioning("'Shop.Absent'"), 1);
    EXPECT_EQ(LogLinesMentioning("'Other.Missing'"), 1);
    EXPECT_FALSE(Localization::HasKey("Shop.Absent"));
}

TEST_F(LocalizationTable, WithoutATableEveryLookupShowsItsKey)
{
    EXPECT_FALSE(Localization::LoadTable("NoSuchTable"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "NoSuchTable.json"));
    // Drops the load error so that the checks below see the lookups' own lines.
    Log::ClearRecent();
    EXPECT_EQ(Localization::Get("Settings.On"), "Settings.On");
    EXPECT_EQ(Localization::Get("Settings.On"), "Settings.On");
    EXPECT_EQ(LogLinesMentioning("'Settings.On'"), 1);
}

TEST_F(LocalizationTable, BrokenFilesLeaveNoTableAndNameTheFile)
{
    // Three ways to fail: text cut off in the middle, an array where an object of keys belongs,
    // and keys at the top level without the "localization" object.
    UseContent({{"NotJson.json", "{\"localization\": "}, {"WrongShape.json", R"({"localization": ["Settings.On"]})"},
                {"NoTopKey.json", R"({"Settings.On": {"EN": "ON"}})"}});
    for (const char* name : {"NotJson", "WrongShape", "NoTopKey"}) {
        Log::ClearRecent();
        EXPECT_FALSE(Localization::LoadTable(name)) << name;
        EXPECT_TRUE(Log::Contains(LogType::Error, std::string(name) + ".json")) << name;
        // The key comes back, so nothing from a broken file is served.
        EXPECT_EQ(Localization::Get("Settings.On"), "Settings.On");
    }
}

TEST_F(LocalizationTable, ABadEntryIsSkippedAndAMissingLanguageShowsTheKey)
{
    // Loading succeeds in spite of the bad entries: "Broken" is a string instead of an object, and
    // the EN text of "Upgrade.Level" is a number. Both are logged as errors, and the CN text of
    // that same entry stays usable.
    UseContent({{"Partial.json", R"({"localization": {
        "Settings.On": {"EN": "ON", "CN": "开"},
        "Settings.Off": {"EN": "OFF"},
        "Broken": "not an object",
        "Upgrade.Level": {"EN": 3, "CN": "等级"}}})"}});
    ASSERT_TRUE(Localization::LoadTable("Partial"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "'Broken'"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "'Upgrade.Level' has no text for 'EN'"));

    Localization::SetLanguage("CN");
    EXPECT_EQ(Localization::Get("Settings.On"), "开");
    // There is no fallback to the English "OFF": a language without a text shows the key.
    EXPECT_EQ(Localization::Get("Settings.Off"), "Settings.Off");
    EXPECT_TRUE(Log::Contains(LogType::Warning, "'Settings.Off' of table 'Partial' has no 'CN' text"));
    EXPECT_EQ(Localization::Get("Upgrade.Level"), "等级");
    Localization::SetLanguage("EN");
    EXPECT_EQ(Localization::Get("Settings.Off"), "OFF");
    EXPECT_EQ(Localization::Get("Upgrade.Level"), "Upgrade.Level");
}

TEST_F(LocalizationTable, ContentValidationRejectsATableWithAMissingText)
{
    // Validation is stricter than loading: a missing CN text, which costs a lookup only a warning,
    // makes the result 1 here, and the report names the key and language.
    UseContent({{"Localization.json", R"({"localization": {"Settings.On": {"EN": "ON", "CN": "开"}, "Settings.Off": {"EN": "OFF"}}})"}});
    std::ostringstream report;
    EXPECT_EQ(Content::ValidateAll(report, false), 1);
    EXPECT_NE(report.str().find("'Settings.Off' has no text for 'CN'"), std::string::npos) << report.str();
}

TEST_F(LocalizationTable, TheGameTablePassesContentValidation)
{
    // Starts from an empty folder and copies in just the one table, so the result speaks for that
    // table and not for other shipped content.
    UseContent({});
    std::filesystem::copy_file(std::filesystem::path(SPELLHANDS_CONTENT_DIR) / "Localization.json", Content::Root() / "Localization.json");
    std::ostringstream report;
    EXPECT_EQ(Content::ValidateAll(report, false), 0) << report.str();
}

} // namespace
} // namespace engine
