/*
 * Registers a component with no fields or behaviour of its own.
 */
#include "game/player/CameraForShopHands.h"

#include "engine/data/TypeRegistry.h"

namespace game {

ENGINE_COMPONENT(CameraForShopHands) {}

} // namespace game
