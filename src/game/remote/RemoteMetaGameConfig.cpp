/*
 * Registers the meta game configuration and tests its value against 1, both for the static query
 * and for the analytics dimension.
 */
#include "game/remote/RemoteMetaGameConfig.h"

#include "platform/Services.h"

namespace game {

ENGINE_COMPONENT(RemoteMetaGameConfig) { RemoteMetaGameConfig::DescribeFields(type); }

bool RemoteMetaGameConfig::IsMetaGameEnabled()
{
    const RemoteMetaGameConfig* config = Instance();
    // Without a configuration object the meta game counts as off.
    return config != nullptr && config->CurrentConfigValue() == 1;
}

void RemoteMetaGameConfig::SetDimension()
{
    platform::Services::Analytics().SetCustomDimension01(CurrentConfigValue() == 1 ? "MetaGameEnabled" : "MetaGameDisabled");
}

} // namespace game
