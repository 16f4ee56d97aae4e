/*
 * Registers the elements-queue configuration with the engine, exposing the fields its variant base
 * describes.
 */
#include "game/remote/RemoteElementsQueueConfig.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(RemoteElementsQueueConfig) { RemoteElementsQueueConfig::DescribeFields(type); }

} // namespace game
