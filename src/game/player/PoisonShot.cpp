/*
 * Passes the shot's damage and effect time to a touched object that itself carries an
 * IPoisoningObjects; other objects are ignored.
 */
#include "game/player/PoisonShot.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/IPoisoningObjects.h"

namespace game {

ENGINE_COMPONENT(PoisonShot) { type.Base<TimedElementShot>(); }

void PoisonShot::Touch(engine::GameObject& other)
{
    if (IPoisoningObjects* target = other.GetComponent<IPoisoningObjects>())
        target->Fire(fullEffectDamage, effectTime);
}

} // namespace game
