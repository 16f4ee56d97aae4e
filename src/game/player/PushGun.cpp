/*
 * Throws a hit target along the muzzle's forward; at launchVelocity 10 and a damage multiplier of
 * 1.5 the factor is 15. Targets already collected are skipped, so a held one is not thrown.
 */
#include "game/player/PushGun.h"

#include "engine/scene/Transform.h"
#include "game/enemies/ITelekinesingObject.h"
#include "game/frame/GameConstants.h"
#include "game/player/ShotSteps.h"

namespace game {

void PushGun::ApplyTo(engine::Collider& hit)
{
    ITelekinesingObject* target = ShotSteps::TargetOf<ITelekinesingObject>(&hit);
    if (target == nullptr || target->IsCollected())
        return;
    ShotSteps::Push(*target, ShotSteps::Muzzle(*this).forward() * launchVelocity * GameConstants::DamageMultiplier());
}

} // namespace game
