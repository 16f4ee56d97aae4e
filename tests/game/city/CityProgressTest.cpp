/*
 * Checks how a city is created, grown, priced, saved and read back from its stored text. Most
 * tests write a document into Prefs, call NewCity to load it and look at the resulting cells. Cell
 * and Document put the text together by hand, so they can also describe cities that the game would
 * not write itself. BuildNext stands for one purchase: it hands the shown cells to the city, which
 * then adds the missing free ones and grows the grid.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/records/JsonRecords.h"
#include "engine/storage/Prefs.h"
#include "game/city/CityFixture.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/PlayerWallet.h"

namespace game::testing {
namespace {

constexpr std::string_view kKey = CityProgress::PrefsPlayerCityProgress;

// Pays 50 coins for a period of 5 minutes, the same values that the stored cells below use.
MiningBuildingData Mine() { return {"GoldMine", 50, 5, "Sprite", "ui/icons/GoldMine.json"}; }

// With the defaults this is a free cell, as an empty building name marks one. The coordinates come
// out with six decimals, such as 4.000000, which is still a valid JSON number.
std::string Cell(float x, float z, const std::string& building = "", int coins = 0, int minutes = 0)
{
    return R"({"localPosition":{"x":)" + std::to_string(x) + R"(,"y":0,"z":)" + std::to_string(z) + R"(},"buildingData":{"buildingName":")" + building +
           R"(","coinsPerTime":)" + std::to_string(coins) + R"(,"miningMinutes":)" + std::to_string(minutes) +
           R"(,"elementalName":"Sprite","buildingIcon":{"instanceID":0}}})";
}

// The size and the cells are written as given, even when they disagree, which the tests for broken
// and mended texts need.
std::string Document(int size, const std::vector<std::string>& cells)
{
    std::string text = R"({"currentSize":)" + std::to_string(size) + R"(,"cellsData":[)";
    for (std::size_t i = 0; i < cells.size(); ++i)
        text += (i == 0 ? "" : ",") + cells[i];
    return text + "]}";
}

// Builds the first free cell the way the city scene does: the shown cells go back in.
void BuildNext(CityProgress& city, const MiningBuildingData& building)
{
    std::vector<CityCellData> shown;
    for (const CityCellData& cell : city.Data().cellsData) {
        shown.push_back(cell);
        // The copy ends at the first free cell, so the free cells behind it are left out and the
        // city has to put them back. With no free cell the list goes back unchanged.
        if (cell.IsFree()) {
            shown.back().buildingData = building;
            break;
        }
    }
    city.UpdateCityData(shown);
    // The price does not rise by updating the cells; it is a separate step after it, also when
    // nothing was free.
    city.IncreaseNextBuildingPrice();
}

class CityProgressTest : public CityFixture {};

TEST_F(CityProgressTest, AFirstVisitMakesOneFreeCellAtTheOriginAndSavesIt)
{
    CityProgress& city = NewCity();

    ASSERT_TRUE(city.IsOpen());
    ASSERT_EQ(city.Data().cellsData.size(), 1u);
    EXPECT_EQ(city.Data().cellsData[0].localPosition, glm::vec3(0.0f));
    EXPECT_TRUE(city.HasFreeCells());
    EXPECT_EQ(city.NextBuildingPrice(), 100);
    // The first visit saves without being asked, and the stored text is exactly what the writer
    // makes of the data.
    EXPECT_EQ(engine::Prefs::GetString(kKey), engine::JsonRecords::Write(city.Data()));
}

TEST_F(CityProgressTest, BuildingTheOnlyCellGrowsTheGridByItsNewRingInOrder)
{
    CityProgress& city = NewCity();
    BuildNext(city, Mine());

    const auto& cells = city.Data().cellsData;
    // Filling the single cell grows the grid from 1 by 1 to 2 by 2. That adds three cells at a
    // spacing of 4, in the order (4, 0), (4, 4), (0, 4) for x and z.
    EXPECT_EQ(city.Data().currentSize, 2);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].buildingData.buildingName, "GoldMine");
    EXPECT_EQ(cells[1].localPosition, glm::vec3(4, 0, 0));
    EXPECT_EQ(cells[2].localPosition, glm::vec3(4, 0, 4));
    EXPECT_EQ(cells[3].localPosition, glm::vec3(0, 0, 4));

    // The saved document reads back as the same city.
    const auto read = engine::JsonRecords::Read<CityData>(engine::Prefs::GetString(kKey));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value().currentSize, 2);
    ASSERT_EQ(read.value().cellsData.size(), 4u);
    EXPECT_EQ(read.value().cellsData[0].buildingData.buildingName, "GoldMine");
    EXPECT_EQ(read.value().cellsData[0].buildingData.miningMinutes, 5);
}

TEST_F(CityProgressTest, TheGridStopsGrowingAtItsLargestSizeAndEveryPositionIsTakenOnce)
{
    CityProgress& city = NewCity();
    // The grid passes through 1, 4, 9, 16 and 25 cells. The last purchase fills the 5 by 5 grid,
    // which then may not grow further.
    for (int i = 0; i < 25; ++i)
        BuildNext(city, Mine());

    EXPECT_EQ(city.Data().currentSize, 5);
    EXPECT_EQ(city.Data().cellsData.size(), 25u);
    EXPECT_FALSE(city.HasFreeCells());
    std::set<std::pair<float, float>> positions;
    for (const CityCellData& cell : city.Data().cellsData)
        positions.emplace(cell.localPosition.x, cell.localPosition.z);
    // The set drops repeated positions, so 25 entries mean that no two cells share a place.
    EXPECT_EQ(positions.size(), 25u);
    EXPECT_EQ(CityProgress::GridOrder(5).size(), 25u);
}

TEST_F(CityProgressTest, ThePriceRisesByItsStepWithEveryBuilding)
{
    CityProgress& city = NewCity();
    BuildNext(city, Mine());
    BuildNext(city, Mine());
    // 100 plus two steps of 50.
    EXPECT_EQ(city.NextBuildingPrice(), 200);

    // Exactly the price is enough; one coin less is not.
    PlayerWallet::IncreaseCurrency(Currency::Money, 200);
    EXPECT_TRUE(city.HasMoneyForNewBuilding());
    PlayerWallet::DecreaseCurrency(Currency::Money, 1);
    EXPECT_FALSE(city.HasMoneyForNewBuilding());
}

TEST_F(CityProgressTest, AMissingOrNegativeStoredPriceIsTheFirstPriceAndAStepPerBuilding)
{
    // Two built and two free cells with no stored price: 100 plus two steps of 50 gives 200.
    engine::Prefs::SetString(kKey, Document(2, {Cell(0, 0, "GoldMine", 50, 5), Cell(4, 0, "GoldMine", 50, 5), Cell(4, 4), Cell(0, 4)}));
    CityProgress& city = NewCity();
    EXPECT_EQ(city.NextBuildingPrice(), 200);
    // A negative price counts as missing, while 350 is used although it does not fit the number of
    // buildings. The city is not loaded again, so the price is read from Prefs when asked for.
    engine::Prefs::SetInt(PreferenceKeys::PrefsNextBuildingPrice, -7);
    EXPECT_EQ(city.NextBuildingPrice(), 200);
    engine::Prefs::SetInt(PreferenceKeys::PrefsNextBuildingPrice, 350);
    EXPECT_EQ(city.NextBuildingPrice(), 350);
}

TEST_F(CityProgressTest, ATextThatIsNoCityKeepsTheCityClosedAndTheTextUntouched)
{
    const std::string tooMany = [] {
        // One more than the 25 cells of the largest grid.
        std::vector<std::string> cells(26, Cell(0, 0));
        return Document(5, cells);
    }();
    // In turn: no JSON, no cell list, a size of the wrong type, a cell without a building record,
    // 26 cells, five cells in a grid of four, a building name of 200 characters and a size too
    // large for a 32-bit integer.
    const std::vector<std::string> stored = {
        "not json at all",
        R"({"currentSize":1})",
        R"({"currentSize":"one","cellsData":[]})",
        Document(1, {R"({"localPosition":{"x":0,"y":0,"z":0}})"}),
        tooMany,
        Document(2, {Cell(0, 0), Cell(4, 0), Cell(4, 4), Cell(0, 4), Cell(8, 0)}),
        Document(1, {Cell(0, 0, std::string(200, 'x'), 50, 5)}),
        R"({"currentSize":99999999999,"cellsData":[]})",
    };
    for (const std::string& text : stored) {
        SCOPED_TRACE(text.substr(0, 80));
        engine::Log::ClearRecent();
        engine::Prefs::SetString(kKey, text);
        CityProgress& city = NewCity();
        EXPECT_FALSE(city.IsOpen());
        EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, "PlayerCityProgress"));
        // A closed city must ignore both calls, or they would overwrite a text that could not be
        // read.
        city.UpdateCityData({});
        city.SaveCityProgress();
        EXPECT_EQ(engine::Prefs::GetString(kKey), text);
    }
}

TEST_F(CityProgressTest, WhatCanBeMendedWithoutGuessingIsMendedWithAWarning)
{
    struct Case {
        const char* what;
        std::string stored;
        int size;
        std::vector<std::string> names; // the cells' buildings, in list order
        // This and the next field are expected of the first cell only, which has a building in all
        // the cases.
        int minutes0;
        int coins0;
    };
    // A size of 7 with four cells becomes 2, the side of a square of four. A size of -3 is raised
    // to 1, cannot hold two cells and grows to 2, with two free cells added. In the reordering
    // case the free second cell moves behind the castle and the tower, which keep their order.
    const std::vector<Case> cases = {
        {"a size outside the grid's is taken from a square count of cells", Document(7, {Cell(0, 0, "GoldMine", 50, 5), Cell(4, 0), Cell(4, 4), Cell(0, 4)}), 2,
         {"GoldMine", "", "", ""}, 5, 50},
        {"a size outside the grid's with a count that is no square is clamped", Document(0, {Cell(0, 0, "GoldMine", 50, 5)}), 1, {"GoldMine"}, 5, 50},
        {"a clamped size grows to hold every stored cell", Document(-3, {Cell(0, 0, "GoldMine", 50, 5), Cell(4, 0)}), 2, {"GoldMine", "", "", ""}, 5, 50},
        {"missing cells are added as free ones", Document(2, {Cell(0, 0, "GoldMine", 50, 5), Cell(4, 0, "GoldMine", 50, 5)}), 2,
         {"GoldMine", "GoldMine", "", ""}, 5, 50},
        {"built cells behind free ones move ahead, keeping their order",
         Document(2, {Cell(0, 0, "GoldMine", 50, 5), Cell(4, 0), Cell(4, 4, "MageCastle", 500, 60), Cell(0, 4, "CrystalTower", 150, 15)}), 2,
         {"GoldMine", "MageCastle", "CrystalTower", ""}, 5, 50},
        {"a period below one minute is one minute and negative pay is none", Document(1, {Cell(0, 0, "GoldMine", -5, 0)}), 1, {"GoldMine"}, 1, 0},
        {"the icon is ignored whatever it holds",
         R"({"currentSize":1,"cellsData":[{"localPosition":{"x":0,"y":0,"z":0},"buildingData":{"buildingName":"GoldMine","coinsPerTime":50,"miningMinutes":5,"elementalName":"Sprite","buildingIcon":"pictures/mine.png"}}]})",
         1, {"GoldMine"}, 5, 50},
        {"an absent icon is no loss",
         R"({"currentSize":1,"cellsData":[{"localPosition":{"x":0,"y":0,"z":0},"buildingData":{"buildingName":"GoldMine","coinsPerTime":50,"miningMinutes":5,"elementalName":"Sprite"}}]})",
         1, {"GoldMine"}, 5, 50},
        {"an unknown building is kept as stored", Document(1, {Cell(0, 0, "Lighthouse", 10, 3)}), 1, {"Lighthouse"}, 3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::ClearRecent();
        engine::Prefs::SetString(kKey, c.stored);
        CityProgress& city = NewCity();
        ASSERT_TRUE(city.IsOpen());
        EXPECT_EQ(city.Data().currentSize, c.size);
        std::vector<std::string> names;
        for (const CityCellData& cell : city.Data().cellsData)
            names.push_back(cell.buildingData.buildingName);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(city.Data().cellsData[0].buildingData.miningMinutes, c.minutes0);
        EXPECT_EQ(city.Data().cellsData[0].buildingData.coinsPerTime, c.coins0);
        // The mended city exists in memory; the stored text stays as it was until something saves.
        EXPECT_EQ(engine::Prefs::GetString(kKey), c.stored) << "a read never writes";
    }
}

TEST_F(CityProgressTest, TwoCellsOnOnePlaceAreReportedAsSharingTheirMiningTime)
{
    engine::Prefs::SetString(kKey, Document(2, {Cell(0, 0, "GoldMine", 50, 5), Cell(0, 0, "GoldMine", 50, 5), Cell(4, 4), Cell(0, 4)}));
    CityProgress& city = NewCity();
    // Two cells on one place cause a warning and do not close the city.
    EXPECT_TRUE(city.IsOpen());
    EXPECT_TRUE(engine::Log::Contains(engine::LogType::Warning, "share one mining time"));
}

TEST_F(CityProgressTest, UnusableStaticDataKeepsTheCityClosed)
{
    CityStaticData broken;
    // With no distance between cells, all of them would fall on one place.
    broken.distanceBtwnCells = 0.0f;
    CityProgress& city = CityProgress::Create(broken);
    EXPECT_FALSE(city.LoadCityData());
    // A failed load must not save a first city either, so the key is still absent.
    EXPECT_FALSE(engine::Prefs::HasKey(kKey));
}

} // namespace
} // namespace game::testing
