/*
 * Registers the main-screen interstitial configuration and translates its variant into a delay in
 * seconds.
 */
#include "game/remote/RemoteMainScreenInterstitialsConfig.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(RemoteMainScreenInterstitialsConfig) { RemoteMainScreenInterstitialsConfig::DescribeFields(type); }

int RemoteMainScreenInterstitialsConfig::InterShowDelay()
{
    switch (CurrentVariant()) {
    case MainScreenInterConfig::ShowAfter7sec: return 7;
    case MainScreenInterConfig::ShowAfter10sec: return 10;
    case MainScreenInterConfig::ShowAfter15sec: return 15;
    case MainScreenInterConfig::Control: return 0;
    }
    // Unknown numbers do not normally get this far: CurrentVariant turns 9 into Control, which
    // returns 0 above.
    return 0;
}

} // namespace game
