/*
 * Registers the three fixture components with the engine, two enemy fields and the gun's base
 * included, and defines the enemy's position.
 */
#include "game/player/RouteFixtures.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"

namespace game::testing {

ENGINE_COMPONENT(FixtureEnemy)
{
    type.Field("lookAtAdditiveHeight", &FixtureEnemy::lookAtAdditiveHeight).Field("collected", &FixtureEnemy::collected);
}

ENGINE_COMPONENT(FixtureBoss) {}

ENGINE_COMPONENT(RecordingGun) { type.Base<Gun>(); }

glm::vec3 FixtureEnemy::Position() const { return transform().position(); }

} // namespace game::testing
