/*
 * Sets its own object active or inactive once, at start; later changes of the configuration are
 * not followed.
 */
#include "game/remote/BrandwallObjectActivator.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/remote/RemoteBrandwallConfig.h"

namespace game {

ENGINE_COMPONENT(BrandwallObjectActivator) {}

void BrandwallObjectActivator::Start() { gameObject().SetActive(RemoteBrandwallConfig::IsBrandwallEnabled()); }

} // namespace game
