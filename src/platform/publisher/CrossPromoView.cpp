/*
 * Registers the cross-promotion marker component with the engine's type registry; its registration
 * body is empty.
 */
#include "platform/publisher/CrossPromoView.h"

#include "engine/data/TypeRegistry.h"

namespace platform {

ENGINE_COMPONENT(CrossPromoView) {}

} // namespace platform
