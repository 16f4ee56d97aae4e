/*
 * Registers the polymorph event toggle with the engine, using its base's field descriptions.
 */
#include "game/remote/RemoteEventPolymorphConfig.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(RemoteEventPolymorphConfig) { RemoteEventPolymorphConfig::DescribeFields(type); }

} // namespace game
