/*
 * Calls the publisher SDK's Initialize when the component starts, and does nothing else.
 */
#include "game/remote/PublisherSdkInitializer.h"

#include "engine/data/TypeRegistry.h"
#include "platform/Services.h"

namespace game {

ENGINE_COMPONENT(PublisherSdkInitializer) {}

void PublisherSdkInitializer::Start() { platform::Services::Publisher().Initialize(); }

} // namespace game
