#pragma once

#include <string_view>

#include "game/frame/Singleton.h"
#include "game/remote/RemoteToggleConfig.h"

namespace game {

// The old or the new user interface. Also a scene singleton.
class RemoteUITypeConfig : public RemoteToggleConfig<RemoteUITypeConfig, Singleton<RemoteUITypeConfig>> {
public:
    static constexpr std::string_view ConfigKey = "NewUI";
    static constexpr std::string_view ManualKey = "ManualNewUIConfig";
    static constexpr std::string_view DimensionOn = "NewUI";
    static constexpr std::string_view DimensionOff = "control";

    [[nodiscard]] static bool IsNewUIEnabled() { return IsOn(); }
};

} // namespace game
