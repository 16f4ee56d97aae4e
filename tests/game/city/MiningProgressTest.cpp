/*
 * Checks how a building's mining period is kept as a text time in Prefs, under a key made from its
 * position, and how the elapsed seconds are read back from it. The tests write a stored time, move
 * the fixture's clock and compare, so the text under the key is the state they share with
 * MiningProgress. The last test takes its building and period from saved city JSON instead.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/clock/DateTimeText.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/city/CityFixture.h"
#include "game/city/MiningProgress.h"

namespace game::testing {
namespace {

class MiningProgressTest : public CityFixture {};

TEST_F(MiningProgressTest, TheKeyOfABuildingIsTheSameOnEveryDevice)
{
    struct Row {
        glm::vec3 position;
        const char* key;
    };
    // The key is made of x and z and leaves out y: {7.5, 3, 0} gives "7.5:0". The minus sign of a
    // negative x follows the prefix's own hyphen, hence the two hyphens in the last row.
    for (const Row& row : std::vector<Row>{{{10, 0, 20}, "MBTK-10:20"}, {{0, 0, 0}, "MBTK-0:0"}, {{7.5f, 3, 0}, "MBTK-7.5:0"}, {{-4, 0, 0.25f}, "MBTK--4:0.25"}})
        EXPECT_EQ(MiningProgress::BuildingPrefsKey(row.position), row.key);
}

TEST_F(MiningProgressTest, ABuildingWithoutAStoredTimeStartsItsPeriodNow)
{
    EXPECT_EQ(MiningProgress::MiningSecondsElapsed("MBTK-0:0"), 0);
    EXPECT_EQ(engine::Prefs::GetString("MBTK-0:0"), "06/15/2026 12:00:00");
    AdvanceClockSeconds(299);
    EXPECT_FALSE(MiningProgress::IsTimeToTakeCoins("MBTK-0:0", 300));
    AdvanceClockSeconds(1);
    EXPECT_TRUE(MiningProgress::IsTimeToTakeCoins("MBTK-0:0", 300));
}

TEST_F(MiningProgressTest, AnUnreadableTimeIsReplacedByNowAndPaysNothingForTheLostTime)
{
    // The second text has the right shape but month 13 and hour 99, and the third puts the year
    // first; both count as unreadable, as does an empty text.
    for (const char* stored : {"yesterday", "13/45/2026 99:00:00", "2026-06-01 10:00:00", ""}) {
        SCOPED_TRACE(stored);
        engine::Prefs::SetString("MBTK-4:0", stored);
        EXPECT_EQ(MiningProgress::MiningSecondsElapsed("MBTK-4:0"), 0);
        EXPECT_EQ(engine::Prefs::GetString("MBTK-4:0"), engine::DateTimeText::Invariant(clock));
    }
}

TEST_F(MiningProgressTest, AStoredTimeInTheFutureCountsAsNowAndStaysStored)
{
    const std::string future = engine::DateTimeText::Invariant(clock.AddDays(400));
    engine::Prefs::SetString("MBTK-0:4", future);
    EXPECT_EQ(MiningProgress::MiningSecondsElapsed("MBTK-0:4"), 0);
    // Measured from the stored time itself, the result would still be negative here, by 400 days
    // less 120 seconds.
    AdvanceClockSeconds(120);
    EXPECT_EQ(MiningProgress::MiningSecondsElapsed("MBTK-0:4"), 120) << "the wait runs from when the future time was found";
    EXPECT_EQ(engine::Prefs::GetString("MBTK-0:4"), future);
}

TEST_F(MiningProgressTest, MinedCoinsAreKnownBeforeTheCityIsOpened)
{
    EXPECT_FALSE(MiningProgress::HasNewMinedCoins()) << "no city yet";
    engine::Prefs::SetString(CityProgress::PrefsPlayerCityProgress,
                             R"({"currentSize":1,"cellsData":[{"localPosition":{"x":0,"y":0,"z":0},"buildingData":{"buildingName":"GoldMine","coinsPerTime":50,)"
                             R"("miningMinutes":5,"elementalName":"Sprite","buildingIcon":{"instanceID":0}}}]})");
    // The mine's period is 5 minutes, or 300 seconds: 301 seconds ago is one past it, and the 299
    // below is one short.
    engine::Prefs::SetString("MBTK-0:0", engine::DateTimeText::Invariant(clock.AddSeconds(-301)));
    NewCity();
    EXPECT_TRUE(MiningProgress::HasNewMinedCoins());
    engine::Prefs::SetString("MBTK-0:0", engine::DateTimeText::Invariant(clock.AddSeconds(-299)));
    EXPECT_FALSE(MiningProgress::HasNewMinedCoins());
}

} // namespace
} // namespace game::testing
