// The saved city: the input is the stored "PlayerCityProgress" text. A city that opens from it
// keeps the grid's rules whatever the text held (a size within the grid's, n² cells, built cells
// before free ones, periods of at least a minute, no negative pay), a read never writes, and a
// city that stays closed never overwrites the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "game/city/CityProgress.h"
#include "game/city/CityStaticData.h"
#include "support/FuzzSupport.h"

namespace {

void CheckRules(const game::CityProgress& city)
{
    const game::CityData& data = city.Data();
    fuzz::Require(data.currentSize >= 1 && data.currentSize <= city.MaxCitySize(), "the size lies within the grid's");
    fuzz::Require(data.cellsData.size() == static_cast<std::size_t>(data.currentSize) * static_cast<std::size_t>(data.currentSize),
                  "the city holds n² cells");
    const auto firstFree = std::find_if(data.cellsData.begin(), data.cellsData.end(), [](const game::CityCellData& cell) { return cell.IsFree(); });
    fuzz::Require(std::none_of(firstFree, data.cellsData.end(), [](const game::CityCellData& cell) { return !cell.IsFree(); }),
                  "built cells come before free ones");
    for (const game::CityCellData& cell : data.cellsData)
        fuzz::Require(cell.IsFree() || (cell.buildingData.miningMinutes >= 1 && cell.buildingData.coinsPerTime >= 0),
                      "a building mines at least every minute and pays nothing negative");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::InputScope scope;
    static game::CityStaticData staticData;
    const std::string text(fuzz::AsText(data, size));
    engine::Prefs::DeleteAll();
    engine::Prefs::SetString(game::CityProgress::PrefsPlayerCityProgress, text);

    game::CityProgress& city = game::CityProgress::Create(staticData);
    const bool open = city.LoadCityData();
    const std::string stored = engine::Prefs::GetString(game::CityProgress::PrefsPlayerCityProgress);
    if (!open) {
        city.SaveCityProgress();
        city.UpdateCityData({});
        fuzz::Require(engine::Prefs::GetString(game::CityProgress::PrefsPlayerCityProgress) == text, "a closed city never overwrites its text");
        return 0;
    }
    fuzz::Require(stored == text || text.find_first_not_of(" \t\r\n") == std::string::npos, "reading the city writes nothing");
    CheckRules(city);

    // Building the next free cell keeps the rules.
    std::vector<game::CityCellData> shown;
    for (const game::CityCellData& cell : city.Data().cellsData) {
        shown.push_back(cell);
        if (cell.IsFree()) {
            shown.back().buildingData = {"GoldMine", 50, 5, "Sprite", ""};
            break;
        }
    }
    city.UpdateCityData(shown);
    CheckRules(city);
    fuzz::Require(city.NextBuildingPrice() >= 0, "a price is never negative");
    game::CityProgress::EndRun();
    return 0;
}
