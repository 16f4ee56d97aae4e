/*
 * Turns conducted lightning into a Hit on the shared damage receiver while canConduct is set;
 * PrepareToDisable clears that flag, and nothing here sets it again.
 */
#include "game/enemies/EnemyLightning.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

ENGINE_COMPONENT(EnemyLightning)
{
    // The inherited effect goes by the name lightningEffect in the data.
    type.Field("lightningEffect", &EnemyLightning::effect).Field("center", &EnemyLightning::center).Field("canConduct", &EnemyLightning::canConduct);
}

engine::GameObject* EnemyLightning::Center()
{
    engine::GameObject* attached = center.Get();
    return attached != nullptr ? attached : &gameObject();
}

void EnemyLightning::Conduct(float fullEffectDamage, float effectTime)
{
    if (canConduct)
        Hit(fullEffectDamage, effectTime);
}

void EnemyLightning::PrepareToDisable()
{
    ContinuousDamageReceiver::PrepareToDisable();
    canConduct = false;
}

} // namespace game
