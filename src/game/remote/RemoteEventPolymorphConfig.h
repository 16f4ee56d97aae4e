#pragma once

#include <string_view>

#include "game/remote/RemoteToggleConfig.h"

namespace game {

// The seasonal polymorph event: candy, polymorph skins and bonus levels.
class RemoteEventPolymorphConfig : public RemoteToggleConfig<RemoteEventPolymorphConfig> {
public:
    static constexpr std::string_view ConfigKey = "EventPolymorph";
    static constexpr std::string_view ManualKey = "ManualEventPolymorphConfig";
    static constexpr std::string_view DimensionOn = "EventEnabled";
    static constexpr std::string_view DimensionOff = "EventDisabled";

    [[nodiscard]] static bool IsEventEnabled() { return IsOn(); }
};

} // namespace game
