/*
 * Registers the user interface toggle with the engine, using its base's field descriptions.
 */
#include "game/remote/RemoteUITypeConfig.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(RemoteUITypeConfig) { RemoteUITypeConfig::DescribeFields(type); }

} // namespace game
