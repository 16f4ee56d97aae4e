#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

// One remote configuration as the tester's tools handle it: its remote key, the value in force,
// and the manual operations it has. The operations do nothing useful while the configuration's
// object is absent (its own code says so in the log).
struct ManualConfig {
    std::string configKey;
    std::function<std::int32_t()> currentValue;
    std::function<bool()> isManual;
    std::function<void()> switchManual;
    std::function<void()> getFromServer;
};

// Every remote configuration with manual operations, the city meta game first.
[[nodiscard]] std::vector<ManualConfig> ManualConfigs();

} // namespace game
