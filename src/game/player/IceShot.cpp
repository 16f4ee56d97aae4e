/*
 * Freezes each touched object that carries an IFreezingObject, using the damage and time set on
 * the shot; others are ignored.
 */
#include "game/player/IceShot.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/IFreezingObject.h"

namespace game {

ENGINE_COMPONENT(IceShot) { type.Base<TimedElementShot>(); }

void IceShot::Touch(engine::GameObject& other)
{
    if (IFreezingObject* target = other.GetComponent<IFreezingObject>())
        target->Fire(fullEffectDamage, effectTime);
}

} // namespace game
