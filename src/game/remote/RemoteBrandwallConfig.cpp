/*
 * Turns the remote value into a yes or no for the ad placements, combined with the SDK's two
 * tracking answers, and reports the value alone to analytics.
 */
#include "game/remote/RemoteBrandwallConfig.h"

#include "platform/Services.h"

namespace game {

ENGINE_COMPONENT(RemoteBrandwallConfig)
{
    RemoteBrandwallConfig::DescribeFields(type);
    type.Field("_forceDefaultValue", &RemoteBrandwallConfig::_forceDefaultValue);
}

bool RemoteBrandwallConfig::IsBrandwallEnabled()
{
    const platform::IPublisherSdk& publisher = platform::Services::Publisher();
    if (!publisher.IsAnalyticsTrackingEnabled())
        return false;
    // No configuration object, or one still at 0 before its first update, counts as off.
    const RemoteBrandwallConfig* config = Instance();
    if (config == nullptr || config->CurrentConfigValue() != 1)
        return false;
    return publisher.IsAdvertisingTrackingEnabled();
}

void RemoteBrandwallConfig::SetDimension()
{
    platform::Services::Analytics().SetCustomDimension01(CurrentConfigValue() == 1 ? "BrandwallEnabled" : "BrandwallDisabled");
}

} // namespace game
