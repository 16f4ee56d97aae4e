/*
 * Registers the tutorial mode configuration with the engine, using its base's field descriptions.
 */
#include "game/remote/RemoteTutorialsConfig.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(RemoteTutorialsConfig) { RemoteTutorialsConfig::DescribeFields(type); }

} // namespace game
