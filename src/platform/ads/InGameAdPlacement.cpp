/*
 * Registers the ad placement component and its name field with the engine.
 */
#include "platform/ads/InGameAdPlacement.h"

#include "engine/data/TypeRegistry.h"

namespace platform {

ENGINE_COMPONENT(InGameAdPlacement) { type.Field("placementName", &InGameAdPlacement::placementName); }

} // namespace platform
