/*
 * Registers the valentine event toggle with the engine, using its base's field descriptions.
 */
#include "game/remote/RemoteEventValentineConfig.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(RemoteEventValentineConfig) { RemoteEventValentineConfig::DescribeFields(type); }

} // namespace game
