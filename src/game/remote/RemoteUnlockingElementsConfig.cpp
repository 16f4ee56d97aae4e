/*
 * Registers the element unlocking configuration with the engine, using its base's field
 * descriptions.
 */
#include "game/remote/RemoteUnlockingElementsConfig.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(RemoteUnlockingElementsConfig) { RemoteUnlockingElementsConfig::DescribeFields(type); }

} // namespace game
