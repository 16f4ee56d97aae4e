#include "game/player/PoisonGun.h"

#include "engine/data/TypeRegistry.h"
#include "game/enemies/IPoisoningObjects.h"
#include "game/frame/GameConstants.h"
#include "game/player/ShotSteps.h"

namespace game {

ENGINE_COMPONENT(PoisonGun)
{
    type.Base<StreamGun>().Field("effectTime", &PoisonGun::effectTime).Field("fullEffectDamage", &PoisonGun::fullEffectDamage);
}

void PoisonGun::ApplyTo(engine::Collider& hit)
{
    if (IPoisoningObjects* target = ShotSteps::TargetOf<IPoisoningObjects>(&hit))
        target->Fire(fullEffectDamage, effectTime);
}

void PoisonGun::Shot(glm::vec3 toPosition) { ShotSteps::FireGrowingShot(*this, GameConstants::PoisonFireShot, toPosition); }

} // namespace game
