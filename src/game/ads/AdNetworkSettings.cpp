/*
 * Describes the settings asset's four fields to the engine's type registry, each under a text
 * name.
 */
#include "game/ads/AdNetworkSettings.h"

#include "engine/data/TypeRegistry.h"

namespace game {

// AdNetworkSettings names this struct as a friend, which is what lets it reach the private
// applicationKey_.
struct AdNetworkSettingsFields {
    static void Describe(engine::TypeBuilder<AdNetworkSettings>& type)
    {
        type.Field("trackNetworkState", &AdNetworkSettings::trackNetworkState)
            .Field("adaptersDebug", &AdNetworkSettings::adaptersDebug)
            .Field("validateIntegration", &AdNetworkSettings::validateIntegration)
            .Field("applicationKey", &AdNetworkSettings::applicationKey_);
    }
};

ENGINE_ASSET(AdNetworkSettings) { AdNetworkSettingsFields::Describe(type); }

} // namespace game
