#pragma once

#include <string_view>

#include "engine/data/EnumNames.h"
#include "game/remote/RemoteVariantConfig.h"

namespace game {
enum class TutorialsConfig { Control = 0, Disabled = 1, OnTapTutorOnlyTap = 2, OnHoldTutorOnlyHold = 3 };
} // namespace game

ENGINE_ENUM_NAMES(game::TutorialsConfig, {{game::TutorialsConfig::Control, "Control"},
                                          {game::TutorialsConfig::Disabled, "Disabled"},
                                          {game::TutorialsConfig::OnTapTutorOnlyTap, "OnTapTutorOnlyTap"},
                                          {game::TutorialsConfig::OnHoldTutorOnlyHold, "OnHoldTutorOnlyHold"}});

namespace game {

// The tutorial mode. The manual key says "Config" twice; players' stores hold it, so it stays.
class RemoteTutorialsConfig : public RemoteVariantConfig<RemoteTutorialsConfig, TutorialsConfig> {
public:
    static constexpr std::string_view ConfigKey = "TutorialsConfig";
    static constexpr std::string_view ManualKey = "ManualTutorialsConfigConfig";
};

} // namespace game
