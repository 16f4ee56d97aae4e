#pragma once

#include <string_view>

#include "game/remote/RemoteToggleConfig.h"

namespace game {

// The seasonal valentine event: the valentine gun, gifts and the cupid boss.
class RemoteEventValentineConfig : public RemoteToggleConfig<RemoteEventValentineConfig> {
public:
    static constexpr std::string_view ConfigKey = "ValentineEvent";
    static constexpr std::string_view ManualKey = "ManualValentineEventConfig";
    static constexpr std::string_view DimensionOn = "ValentineEventEnabled";
    static constexpr std::string_view DimensionOff = "ValentineEventDisabled";

    [[nodiscard]] static bool IsEventEnabled() { return IsOn(); }
};

} // namespace game
