/*
 * Registers the mid-level interstitials configuration with the engine, using its base's field
 * descriptions.
 */
#include "game/remote/RemoteMidLevelInterstitialsConfig.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(RemoteMidLevelInterstitialsConfig) { RemoteMidLevelInterstitialsConfig::DescribeFields(type); }

} // namespace game
