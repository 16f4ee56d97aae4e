/*
 * Passes the strike's damage and time to each touched object that itself carries an
 * ILightningObject; parents are not searched, and other objects are ignored.
 */
#include "game/player/LightningShot.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/ILightningObject.h"

namespace game {

ENGINE_COMPONENT(LightningShot)
{
    type.Field("effectTime", &LightningShot::effectTime).Field("fullEffectDamage", &LightningShot::fullEffectDamage);
}

void LightningShot::OnTriggerEnter(engine::Collider& other)
{
    if (ILightningObject* conductor = other.gameObject().GetComponent<ILightningObject>())
        conductor->Conduct(fullEffectDamage, effectTime);
}

} // namespace game
