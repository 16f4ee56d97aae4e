#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/clock/DateTime.h"

namespace game {

struct CityCellData;

// The wall-clock side of mining: one saved date-time per building, the moment of its last
// collection, under a key made from the cell's position.
//
// The device clock can be moved. A stored time later than now counts as now, so a wait never
// exceeds one period and no elapsed time is ever negative; the stored text stays until the next
// collection writes it. A text that cannot be read is logged and replaced by now: the period
// starts again and pays nothing for the lost time.
class MiningProgress {
public:
    // "MBTK-{x}:{z}" with the shortest round-trip numbers and '.' as the decimal point, the same
    // on every device (10 and 20 give "MBTK-10:20").
    [[nodiscard]] static std::string BuildingPrefsKey(glm::vec3 cellPosition);

    // The stored time of the last collection; with nothing readable stored, now (which is stored).
    [[nodiscard]] static engine::DateTime LastCoinsTakeTime(std::string_view key);
    static void UpdateLastCoinsTakeTime(std::string_view key);
    // Whole seconds since the last collection, never below 0.
    [[nodiscard]] static std::int64_t MiningSecondsElapsed(std::string_view key);
    [[nodiscard]] static bool IsTimeToTakeCoins(std::string_view key, std::int64_t secondsToGetCoins);
    // False for a free cell.
    [[nodiscard]] static bool IsTimeToTakeCoinsOnCell(const CityCellData& cellData);
    // Whether any built cell of the run's city has money ready; false while there is no open city.
    [[nodiscard]] static bool HasNewMinedCoins();
};

} // namespace game
