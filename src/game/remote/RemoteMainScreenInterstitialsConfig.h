#pragma once

#include <string_view>

#include "engine/data/EnumNames.h"
#include "game/remote/RemoteVariantConfig.h"

namespace game {
enum class MainScreenInterConfig { Control = 0, ShowAfter7sec = 1, ShowAfter10sec = 2, ShowAfter15sec = 3 };
} // namespace game

ENGINE_ENUM_NAMES(game::MainScreenInterConfig, {{game::MainScreenInterConfig::Control, "Control"},
                                                {game::MainScreenInterConfig::ShowAfter7sec, "ShowAfter7sec"},
                                                {game::MainScreenInterConfig::ShowAfter10sec, "ShowAfter10sec"},
                                                {game::MainScreenInterConfig::ShowAfter15sec, "ShowAfter15sec"}});

namespace game {

// Interstitials on the main screen before a level, and after how many seconds.
class RemoteMainScreenInterstitialsConfig : public RemoteVariantConfig<RemoteMainScreenInterstitialsConfig, MainScreenInterConfig> {
public:
    static constexpr std::string_view ConfigKey = "MainScreenInterstitial";
    static constexpr std::string_view ManualKey = "ManualMainScreenInterstitialConfig";

    // Seconds before a main-screen interstitial: 7, 10 or 15 for the three timed variants, 0
    // for the control variant and for any value this build does not know.
    [[nodiscard]] static int InterShowDelay();
};

} // namespace game
