/*
 * Checks the progression tables for upgrades, guns, hands skins and polymorph figures, both as
 * shipped and with faults put in. Lookups are tested on small tables made in code, and CheckTables
 * on copies of the shipped ones with entries removed, changed or repeated. The last test works on
 * files instead: it copies the content into a temporary folder, spoils one piece of text, and
 * expects both the load and ValidateAll to name the fault. That test redirects the global content
 * root, so it has to set it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/data/Content.h"
#include "game/GameFixture.h"
#include "game/progression/ProgressionData.h"

namespace game::testing {
namespace {

class Tables : public GameFixture {
protected:
    static const ProgressionData& ContentData()
    {
        const auto* data = engine::Content::Asset<ProgressionData>("data/ProgressionData.json");
        EXPECT_NE(data, nullptr);
        return *data;
    }
};

TEST_F(Tables, TheShippedTablesHaveNoFault)
{
    EXPECT_TRUE(ContentData().CheckTables());
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, ""));
}

TEST_F(Tables, TheShippedUpgradeTablesStartAtTheFreshInstallValuesAndGetDearerStepByStep)
{
    struct Row {
        UpgradeType type;
        float first;
    };
    for (const Row& row : {Row{UpgradeType::DamageMultiplierUpgrade, 1.0f}, Row{UpgradeType::MoneyBonusUpgrade, 0.0f},
                           Row{UpgradeType::PlayerHealthUpgrade, 3.0f}}) {
        const std::vector<UpgradeProgressionStep>& table = ContentData().UpgradeProgression(row.type);
        // Fatal, because the checks below read the front and the later steps of the table.
        ASSERT_GE(table.size(), 10u) << engine::EnumName(row.type);
        EXPECT_EQ(table.front().resultValue, row.first) << engine::EnumName(row.type);
        // The first pair compared is steps 1 and 2. Step 0 is the state of a fresh install and is
        // checked above by its value alone.
        for (std::size_t i = 2; i < table.size(); ++i) {
            EXPECT_GT(table[i].cost, table[i - 1].cost) << engine::EnumName(row.type) << " step " << i;
            EXPECT_GT(table[i].resultValue, table[i - 1].resultValue) << engine::EnumName(row.type) << " step " << i;
        }
    }
}

TEST_F(Tables, AnUnknownUpgradeTypeIsAnArgumentOutOfRange)
{
    const ProgressionData data;
    try {
        (void)data.UpgradeProgression(static_cast<UpgradeType>(3));
        // Reached only if nothing was thrown; without it the test would pass when the exception is
        // missing.
        FAIL() << "no table for 3";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "upgradeType");
    }
}

TEST_F(Tables, AStoredLevelOutsideTheTableReadsItsNearestStep)
{
    ProgressionData data;
    data.moneyBonusProgression = {{0, 0}, {10, 5}, {20, 9}};
    // Levels 3 and 1000000 lie past the last step and read its 9, and -4 reads the 0 of the first
    // step.
    const std::pair<int, float> rows[] = {{0, 0}, {1, 5}, {2, 9}, {3, 9}, {1000000, 9}, {-4, 0}};
    for (const auto& [level, value] : rows)
        EXPECT_EQ(data.ResultValueAt(UpgradeType::MoneyBonusUpgrade, level), value) << level;
    // An absent value instead of 0 lets the caller tell a missing table from a step worth 0 and
    // choose its own neutral value.
    EXPECT_EQ(data.ResultValueAt(UpgradeType::DamageMultiplierUpgrade, 0), std::nullopt) << "an empty table has no step 0";
}

TEST_F(Tables, EveryTableFaultIsLoggedWithTheField)
{
    const ProgressionData& shipped = ContentData();
    // The damage table is left empty on purpose, and the other tables start as copies of the
    // shipped ones. With the four changes below that makes five faults, all of which one check has
    // to report, so it may not stop at the first.
    ProgressionData data;
    data.gunProgression = shipped.gunProgression;
    data.handsSkinProgression = shipped.handsSkinProgression;
    data.polymorphSkinsProgression = shipped.polymorphSkinsProgression;
    data.moneyBonusProgression = shipped.moneyBonusProgression;
    data.playerHealthProgression = shipped.playerHealthProgression;
    // Health under 2 is a fault, and the index 4 must appear in the message.
    data.playerHealthProgression[4].resultValue = 1.5f;
    data.handsSkinProgression.pop_back();
    data.polymorphSkinsProgression.erase(data.polymorphSkinsProgression.begin());
    // The event guns are copied because the shipped object is shared with other readers of the
    // content and must not be altered.
    GunProgression eventGuns;
    eventGuns.steps = shipped.eventGuns->steps;
    // The first step of the gun table is FireGun, which now stands in both gun tables.
    eventGuns.steps.push_back(shipped.gunProgression->steps.front());
    data.eventGuns.asset = &eventGuns;

    EXPECT_FALSE(data.CheckTables());
    for (const char* fault : {"damageMultiplierProgression has no step", "playerHealthProgression[4] gives health 1.5",
                              "handsSkinProgression has no entry for Tanos", "polymorphSkinsProgression has no entry for Gift",
                              "FireGun stands in gunProgression already"})
        EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, fault)) << fault;
}

TEST_F(Tables, AGunInNoTableAndASkinNamedTwiceAreFaultsOfTheTables)
{
    const ProgressionData& shipped = ContentData();
    GunProgression guns;
    guns.steps = shipped.gunProgression->steps;
    // Drops BlackHoleGun, the last step, which the event guns do not name either.
    guns.steps.pop_back();
    ProgressionData data;
    data.gunProgression.asset = &guns;
    data.eventGuns = shipped.eventGuns;
    data.handsSkinProgression = shipped.handsSkinProgression;
    // The shipped list has nine entries, so the two added here get the indexes 9 and 10 that the
    // messages name. The Sheep added to the figures gets index 9 for the same reason.
    data.handsSkinProgression.push_back({HandsSkin::Beast, 1, 1});
    data.handsSkinProgression.push_back({HandsSkin::None, 1, 1});
    data.polymorphSkinsProgression = shipped.polymorphSkinsProgression;
    data.polymorphSkinsProgression.push_back({PolymorphSkin::Sheep, 1});
    data.damageMultiplierProgression = shipped.damageMultiplierProgression;
    data.moneyBonusProgression = shipped.moneyBonusProgression;
    data.playerHealthProgression = shipped.playerHealthProgression;

    EXPECT_FALSE(data.CheckTables());
    for (const char* fault : {"neither gunProgression nor eventGuns names BlackHoleGun", "handsSkinProgression[9] names Beast again",
                              "handsSkinProgression[10] names None, which is no skin", "polymorphSkinsProgression[9] names Sheep again"})
        EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, fault)) << fault;

    // With the first report dropped from the log, anything found below would come from the second
    // check, which must repeat its verdict but not its messages.
    engine::Log::ClearRecent();
    EXPECT_FALSE(data.CheckTables()) << "the same verdict";
    EXPECT_FALSE(engine::Log::Contains(engine::LogType::Error, "")) << "told once";
}

TEST_F(Tables, AFaultyTableFileDoesNotLoadAndValidationNamesItsFileAndField)
{
    // Each case swaps one piece of shipped text for a faulty one. A message with a full path, such
    // as /steps/2/levelsCountToGet, blames a single field. One with a bare slash comes from
    // comparing whole tables, which is why a FireGun in the event guns file is reported under
    // ProgressionData.json, where both gun tables meet.
    const struct {
        const char* file;
        const char* shipped;
        const char* faulty;
        const char* expected;
    } cases[] = {
        {"ProgressionData.json", R"({"cost": 100, "resultValue": 1.1})", R"({"cost": -100, "resultValue": 1.1})",
         "data/ProgressionData.json: /damageMultiplierProgression/1/cost: a cost of -100 is negative"},
        {"ProgressionData.json", R"({"cost": 100, "resultValue": 1},)", R"({"cost": 100, "resultValue": -1},)",
         "data/ProgressionData.json: /moneyBonusProgression/1/resultValue: a result value of -1 is negative"},
        {"ProgressionData.json", R"({"handsSkinToGet": "Beast", "levelsCountToGet": 5)", R"({"handsSkinToGet": "Beast", "levelsCountToGet": -5)",
         "data/ProgressionData.json: /handsSkinProgression/1/levelsCountToGet: -5 levels to get a skin is negative"},
        {"ProgressionData.json", R"({"skinType": "Snowman", "cost": 100,)", R"({"skinType": "Snowman", "cost": -1,)",
         "data/ProgressionData.json: /polymorphSkinsProgression/1/cost: a cost of -1 is negative"},
        {"ProgressionData.json", R"({"cost": 0, "resultValue": 3})", R"({"cost": 0, "resultValue": 1.5})",
         "data/ProgressionData.json: /: playerHealthProgression[0] gives health 1.5"},
        {"ProgressionData.json", R"(,
  {"handsSkinToGet": "Tanos", "levelsCountToGet": 5, "cost": 2250, "icon": "ui/icons/skins/Tanos.json"})", "", "data/ProgressionData.json: /: handsSkinProgression has no entry for Tanos"},
        {"guns/GunProgression.json", R"("levelsCountToGet": 2,)", R"("levelsCountToGet": -2,)",
         "data/guns/GunProgression.json: /steps/2/levelsCountToGet: -2 levels to get a gun is negative"},
        {"guns/EventGuns.json", "ValentineGun", "FireGun", "data/ProgressionData.json: /: data/guns/EventGuns.json: FireGun stands in gunProgression already"},
    };
    const std::filesystem::path shipped = std::filesystem::path(SPELLHANDS_CONTENT_DIR) / "data";
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "faulty-progression";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case starts from a fresh copy, so exactly one fault is present and none is carried
        // over from the case before.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data" / "guns");
        std::filesystem::copy_file(shipped / "ProgressionData.json", root / "data" / "ProgressionData.json");
        std::filesystem::copy(shipped / "guns", root / "data" / "guns");
        std::stringstream text;
        text << std::ifstream(shipped / c.file).rdbuf();
        std::string faulty = text.str();
        // The first match is the one replaced, so the text of a case must occur first at the step
        // its message names. A change to the shipped files can break this, hence the check that
        // follows.
        const std::size_t at = faulty.find(c.shipped);
        ASSERT_NE(at, std::string::npos) << "the shipped " << c.file << " has changed";
        faulty.replace(at, std::string_view(c.shipped).size(), c.faulty);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the content is read.
        std::ofstream(root / "data" / c.file) << faulty;
        engine::Content::SetRoot(root);
        // Without this, tables loaded earlier could be served from the cache and the faulty file
        // would not be read.
        engine::Content::ClearCache();
        engine::Log::ClearRecent();

        // This holds for the cases in the gun files as well: a fault in a table that the main one
        // refers to keeps the main one from loading.
        EXPECT_EQ(engine::Content::Asset<ProgressionData>("data/ProgressionData.json"), nullptr);
        EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, c.expected));
        std::ostringstream report;
        EXPECT_GE(engine::Content::ValidateAll(report, false), 1);
        // Validation must word the fault just as loading logged it, so both are held to the same
        // text.
        EXPECT_NE(report.str().find(c.expected), std::string::npos) << report.str();
    }
    // The root is shared by the whole process, so it is pointed back at the shipped content before
    // the folder disappears.
    engine::Content::SetRoot(SPELLHANDS_CONTENT_DIR);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace game::testing
