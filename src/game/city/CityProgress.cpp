/*
 * Loads, mends, grows and saves the player's city, and works out the price of the next building.
 * LoadCityData reads the stored text under a size limit, passes it through Repair and only then
 * puts it in cityData_. Afterwards UpdateCityData takes in the shown cells, saves, and adds a ring
 * of free cells once none is left. The flag open_ guards the stored document: once it is false,
 * SaveCityProgress and UpdateCityData do nothing. The price is stored under its own key, apart
 * from the city document.
 */
#include "game/city/CityProgress.h"

#include <algorithm>
#include <optional>
#include <string>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/records/JsonRecords.h"
#include "engine/storage/Prefs.h"
#include "game/city/CityStaticData.h"
#include "game/frame/PreferenceKeys.h"
#include "game/progression/PlayerWallet.h"
#include "game/progression/Saturation.h"

namespace game {

namespace {

// The one owner of the run's progress. Create and EndRun destroy the object it held, so a pointer
// from Instance must not be kept across either call.
std::unique_ptr<CityProgress>& Current()
{
    static std::unique_ptr<CityProgress> current;
    return current;
}

// The root of a perfect square, or 0.
int SquareRoot(std::size_t count)
{
    // Rounding absorbs the error of the floating-point root, and squaring it back rejects other
    // counts: 9 gives 3, while 7 also rounds to 3 but 3 * 3 is not 7, so the result is 0.
    const auto root = static_cast<std::size_t>(std::llround(std::sqrt(static_cast<double>(count))));
    return root * root == count ? static_cast<int>(root) : 0;
}

// The document with every building's icon reference in its written form: the icon is never read
// back, so whatever the member holds (or its absence) must not cost the city. Nothing when the
// text has no cells to mend.
std::optional<std::string> WithIconsIgnored(std::string_view text)
{
    try {
        nlohmann::json document = engine::ParseJson(text, CityProgress::PrefsPlayerCityProgress);
        if (!document.is_object() || !document.contains("cellsData") || !document["cellsData"].is_array())
            return std::nullopt;
        // The icon is written into each cell that has a buildingData object, also where the member
        // was absent. Cells of another shape are left for the record reader to judge.
        for (nlohmann::json& cell : document["cellsData"])
            if (cell.is_object() && cell.contains("buildingData") && cell["buildingData"].is_object())
                cell["buildingData"]["buildingIcon"] = nlohmann::json{{"instanceID", 0}};
        return document.dump();
    } catch (const std::exception&) {
        // Text that cannot be parsed gives nothing, so the caller keeps its first read error and
        // reports that one.
        return std::nullopt;
    }
}

bool TooLong(const MiningBuildingData& data)
{
    return data.buildingName.size() > CityProgress::kMaxNameLength || data.elementalName.size() > CityProgress::kMaxNameLength;
}

} // namespace

CityProgress& CityProgress::Create(const CityStaticData& staticData)
{
    Current().reset(new CityProgress(staticData));
    return *Current();
}

CityProgress* CityProgress::Instance() { return Current().get(); }

void CityProgress::EndRun() { Current().reset(); }

CityProgress::CityProgress(const CityStaticData& staticData)
    : distanceBtwnCells_(staticData.distanceBtwnCells),
      maxCitySize_(staticData.maxCitySize),
      firstBuildingPrice_(staticData.firstBuildingPrice),
      priceIncreaseStep_(staticData.priceIncreaseStep),
      open_(staticData.IsUsable())
{
}

std::size_t CityProgress::DocumentSizeLimit() const
{
    // A cell with long names takes a few hundred characters; the limit keeps a huge text from
    // being parsed at all.
    constexpr std::size_t kCharactersPerCell = 2 * kMaxNameLength + 256;
    // With a largest side of 5 this is 25 cells of 512 characters plus 256, or 13056. The sides
    // are widened before they are multiplied.
    const auto cells = static_cast<std::size_t>(maxCitySize_) * static_cast<std::size_t>(maxCitySize_);
    return cells * kCharactersPerCell + 256;
}

bool CityProgress::LoadCityData()
{
    if (!open_)
        return false;
    const std::string text = engine::Prefs::GetString(PrefsPlayerCityProgress);
    engine::JsonReadResult<CityData> read = engine::JsonRecords::Read<CityData>(text, DocumentSizeLimit());
    // Only a missing document starts a new city. Any other read error must not reach
    // InitializeCityProgress, which would save over the stored text.
    if (!read.ok() && read.error().kind == engine::JsonReadErrorKind::NoDocument) {
        InitializeCityProgress();
        return true;
    }
    const auto aboutIcon = [](const engine::JsonReadError& error) {
        return error.path.find("buildingIcon") != std::string::npos || error.message.find("buildingIcon") != std::string::npos;
    };
    // The second read is tried only when the error names the icon. A text over the size limit is
    // left out, since mending it would mean parsing it whole.
    if (!read.ok() && read.error().kind != engine::JsonReadErrorKind::TooLarge && aboutIcon(read.error()))
        if (const std::optional<std::string> mended = WithIconsIgnored(text))
            read = engine::JsonRecords::Read<CityData>(*mended, DocumentSizeLimit());
    if (!read.ok()) {
        engine::Log::Error("City: the stored \"{}\" is not a city ({}); it is left as it is and the city stays closed for this run",
                           PrefsPlayerCityProgress, read.error().message);
        // Closing the city is what protects the stored text, because SaveCityProgress returns
        // early from now on.
        open_ = false;
        return false;
    }
    CityData city = std::move(read).value();
    // Repair works on the local copy, so a city it refuses never reaches cityData_.
    if (!Repair(city)) {
        open_ = false;
        return false;
    }
    cityData_ = std::move(city);
    return true;
}

bool CityProgress::Repair(CityData& city) const
{
    const auto fail = [](std::string_view why) {
        engine::Log::Error("City: the stored \"{}\" {}; it is left as it is and the city stays closed for this run", PrefsPlayerCityProgress, why);
        return false;
    };
    std::vector<CityCellData>& cells = city.cellsData;
    const std::size_t largest = static_cast<std::size_t>(maxCitySize_) * static_cast<std::size_t>(maxCitySize_);
    if (cells.size() > largest)
        return fail("holds more cells than the largest city has");
    if (std::any_of(cells.begin(), cells.end(), [](const CityCellData& cell) { return TooLong(cell.buildingData); }))
        return fail("holds a name longer than any building's");

    if (city.currentSize < 1 || city.currentSize > maxCitySize_) {
        const int root = SquareRoot(cells.size());
        // The cell count is trusted over a side out of range. With a stored side of 0, 9 cells
        // give side 3; 7 cells have no whole root, so the side starts at 1 and grows to 3, and the
        // two missing cells are added below.
        std::int32_t size = root >= 1 ? root : std::clamp(city.currentSize, 1, maxCitySize_);
        // A clamped side still holds every stored cell; the largest side holds any count that got
        // this far.
        while (static_cast<std::size_t>(size) * static_cast<std::size_t>(size) < cells.size())
            ++size;
        engine::Log::Warning("City: \"currentSize\" {} is outside 1 to {}; the city is read as size {}", city.currentSize, maxCitySize_, size);
        city.currentSize = size;
    }
    const auto wanted = static_cast<std::size_t>(city.currentSize) * static_cast<std::size_t>(city.currentSize);
    if (cells.size() > wanted)
        return fail("holds more cells than its size has");
    if (cells.size() < wanted) {
        engine::Log::Warning("City: {} cells stored for a city of size {}; the missing {} are added as free cells", cells.size(),
                             city.currentSize, wanted - cells.size());
        const std::vector<glm::ivec2> order = GridOrder(city.currentSize);
        // The index picks the grid position, so this must come before the reordering below, after
        // which the list may no longer follow GridOrder.
        for (std::size_t i = cells.size(); i < wanted; ++i)
            cells.push_back(CityCellData{CellPosition(order[i]), {}});
    }

    const auto firstFree = std::find_if(cells.begin(), cells.end(), [](const CityCellData& cell) { return cell.IsFree(); });
    if (std::any_of(firstFree, cells.end(), [](const CityCellData& cell) { return !cell.IsFree(); })) {
        engine::Log::Warning("City: built cells stood behind free ones; the free cells are moved behind them");
        // The partition is stable, so built cells keep their order among themselves, as do free
        // ones. Each cell carries its own localPosition and does not move on the grid.
        std::stable_partition(cells.begin(), cells.end(), [](const CityCellData& cell) { return !cell.IsFree(); });
    }

    std::set<std::pair<float, float>> positions;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        MiningBuildingData& building = cells[i].buildingData;
        if (!building.IsFree() && building.miningMinutes < 1) {
            engine::Log::Warning("City: cell {} mines every {} minutes; it is read as 1", i, building.miningMinutes);
            building.miningMinutes = 1;
        }
        if (!building.IsFree() && building.coinsPerTime < 0) {
            engine::Log::Warning("City: cell {} pays {} coins; it is read as 0", i, building.coinsPerTime);
            building.coinsPerTime = 0;
        }
        // A repeated x and z is only reported, and both cells are kept; the height plays no part
        // in the comparison.
        if (!positions.emplace(cells[i].localPosition.x, cells[i].localPosition.z).second)
            engine::Log::Warning("City: cell {} stands where an earlier cell stands; the two share one mining time", i);
    }
    return true;
}

void CityProgress::InitializeCityProgress()
{
    cityData_ = CityData{1, {CityCellData{glm::vec3(0.0f), {}}}};
    // NextBuildingPrice prefers a stored price, so one left from an earlier city has to be
    // replaced along with the document.
    engine::Prefs::SetInt(PreferenceKeys::PrefsNextBuildingPrice, firstBuildingPrice_);
    SaveCityProgress();
}

void CityProgress::SaveCityProgress() const
{
    if (!open_)
        return;
    engine::Prefs::SetString(PrefsPlayerCityProgress, engine::JsonRecords::Write(cityData_));
}

void CityProgress::UpdateCityData(std::span<const CityCellData> shownCells)
{
    if (!open_)
        return;
    // Cells are matched by index alone, so the caller must pass them in the order of cellsData.
    // Extra shown cells are ignored, and stored cells beyond the span keep their data.
    const std::size_t count = std::min(shownCells.size(), cityData_.cellsData.size());
    for (std::size_t i = 0; i < count; ++i)
        cityData_.cellsData[i] = shownCells[i];
    SaveCityProgress();
    if (HasFreeCells())
        return;
    // At the largest side this adds nothing and the city simply stays full.
    IncreaseCitySize();
    SaveCityProgress();
}

bool CityProgress::HasFreeCells() const
{
    return std::any_of(cityData_.cellsData.begin(), cityData_.cellsData.end(), [](const CityCellData& cell) { return cell.IsFree(); });
}

int CityProgress::BuiltCellsCount() const
{
    return static_cast<int>(std::count_if(cityData_.cellsData.begin(), cityData_.cellsData.end(), [](const CityCellData& cell) { return !cell.IsFree(); }));
}

void CityProgress::IncreaseCitySize()
{
    if (cityData_.currentSize >= maxCitySize_)
        return;
    ++cityData_.currentSize;
    AddNewCityCells();
}

void CityProgress::AddNewCityCells()
{
    // The new ring of a side n: the column (n - 1, 0 ... n - 1), then the row (0 ... n - 2, n - 1).
    const int n = cityData_.currentSize;
    // Growing from side 2 to 3 appends (2,0), (2,1), (2,2), (0,2) and (1,2), which takes the list
    // from 4 cells to 9. The corner belongs to the column, so the row stops before it.
    for (int j = 0; j < n; ++j)
        cityData_.cellsData.push_back(CityCellData{CellPosition({n - 1, j}), {}});
    for (int i = 0; i + 1 < n; ++i)
        cityData_.cellsData.push_back(CityCellData{CellPosition({i, n - 1}), {}});
}

// Builds the rings in the same order as AddNewCityCells, and the two must change together, or
// Repair would place missing cells on the wrong spots. Side 2 gives (0,0), (1,0), (1,1), (0,1).
std::vector<glm::ivec2> CityProgress::GridOrder(int size)
{
    std::vector<glm::ivec2> order;
    for (int n = 1; n <= size; ++n) {
        for (int j = 0; j < n; ++j)
            order.emplace_back(n - 1, j);
        for (int i = 0; i + 1 < n; ++i)
            order.emplace_back(i, n - 1);
    }
    return order;
}

glm::vec3 CityProgress::CellPosition(glm::ivec2 grid) const
{
    return {static_cast<float>(grid.x) * distanceBtwnCells_, 0.0f, static_cast<float>(grid.y) * distanceBtwnCells_};
}

std::int32_t CityProgress::NextBuildingPrice() const
{
    if (engine::Prefs::HasKey(PreferenceKeys::PrefsNextBuildingPrice))
        if (const int stored = PreferenceKeys::Read(PreferenceKeys::PrefsNextBuildingPrice); stored >= 0)
            return stored;
    // With a first price of 100, a step of 50 and 3 built cells this gives 250. The sum is taken
    // in 64 bits so that it cannot overflow before SaturateToInt32 receives it.
    return SaturateToInt32(static_cast<std::int64_t>(firstBuildingPrice_) + static_cast<std::int64_t>(priceIncreaseStep_) * BuiltCellsCount());
}

void CityProgress::IncreaseNextBuildingPrice()
{
    // Starts from NextBuildingPrice, so a missing or negative stored price is replaced here by the
    // worked-out one plus a step.
    engine::Prefs::SetInt(PreferenceKeys::PrefsNextBuildingPrice,
                          SaturateToInt32(static_cast<std::int64_t>(NextBuildingPrice()) + priceIncreaseStep_));
}

bool CityProgress::HasMoneyForNewBuilding() const { return PlayerWallet::GetCurrency(Currency::Money) >= NextBuildingPrice(); }

} // namespace game
