#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/city/CityData.h"

namespace game {

class CityStaticData;

// The player's city for the whole run: the saved document, the grid's growth and the price of
// the next building. Made once per run by the city launcher of a level scene and reached through
// Instance afterwards; the city scene only reads and changes it.
//
// The document is outside data (an older version, a write cut short, an edited store). A text
// that is not a city keeps the city closed for the run and is never overwritten; what can be
// mended without guessing is mended in memory, with a warning, and saved by the next change.
class CityProgress {
public:
    static constexpr std::string_view PrefsPlayerCityProgress = "PlayerCityProgress";
    // Longest building or elemental name a document may hold.
    static constexpr std::size_t kMaxNameLength = 128;

    // Stores the static values and becomes the Instance, replacing any earlier one.
    static CityProgress& Create(const CityStaticData& staticData);
    // The run's progress, or nullptr before a launcher made one.
    [[nodiscard]] static CityProgress* Instance();
    // Forgets the run's progress (tests, and a run that starts over).
    static void EndRun();

    // Reads "PlayerCityProgress"; with nothing stored, a new city. False when the city stays
    // closed for this run.
    bool LoadCityData();
    void InitializeCityProgress();
    void SaveCityProgress() const;
    // Copies the shown cells' data in at the same indices and saves; a city with no free cell
    // left grows and is saved again.
    void UpdateCityData(std::span<const CityCellData> shownCells);
    [[nodiscard]] bool HasFreeCells() const;
    void IncreaseCitySize();

    // The stored price; with none stored, or a negative one, the first price plus one step per
    // built cell.
    [[nodiscard]] std::int32_t NextBuildingPrice() const;
    void IncreaseNextBuildingPrice();
    [[nodiscard]] bool HasMoneyForNewBuilding() const;

    // False when the static data is unusable or the stored document could not be read.
    [[nodiscard]] bool IsOpen() const { return open_; }
    [[nodiscard]] const CityData& Data() const { return cityData_; }
    [[nodiscard]] int BuiltCellsCount() const;
    [[nodiscard]] float DistanceBtwnCells() const { return distanceBtwnCells_; }
    [[nodiscard]] std::int32_t MaxCitySize() const { return maxCitySize_; }

    // The grid position (i, j) of every cell of a city of side n, in list order.
    [[nodiscard]] static std::vector<glm::ivec2> GridOrder(int size);

    // Set by the fight button: the next level starts without waiting on its main screen.
    bool ForceStartLevel = false;

private:
    explicit CityProgress(const CityStaticData& staticData);

    [[nodiscard]] bool Repair(CityData& city) const;
    void AddNewCityCells();
    [[nodiscard]] glm::vec3 CellPosition(glm::ivec2 grid) const;
    [[nodiscard]] std::size_t DocumentSizeLimit() const;

    float distanceBtwnCells_ = 0.0f;
    std::int32_t maxCitySize_ = 1;
    std::int32_t firstBuildingPrice_ = 0;
    std::int32_t priceIncreaseStep_ = 0;
    bool open_ = false;
    CityData cityData_;
};

} // namespace game
