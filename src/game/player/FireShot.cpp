/*
 * Looks for a firing target on the touched object itself and passes it this shot's damage and
 * effect time.
 */
#include "game/player/FireShot.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/IFiringObject.h"

namespace game {

ENGINE_COMPONENT(FireShot) { type.Base<TimedElementShot>(); }

void FireShot::Touch(engine::GameObject& other)
{
    if (IFiringObject* target = other.GetComponent<IFiringObject>())
        target->Fire(fullEffectDamage, effectTime);
}

} // namespace game
