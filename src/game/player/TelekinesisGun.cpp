/*
 * Gathers targets during a hold and throws them when it ends. Each frame's cast reaches ApplyTo,
 * which adds new targets to a list; ResetGun launches and empties that list. A tap only sends a
 * pooled shot and leaves the list alone.
 */
#include "game/player/TelekinesisGun.h"

#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "game/frame/GameConstants.h"
#include "game/player/ShotSteps.h"
#include "game/player/TelekinesisShot.h"

namespace game {

ENGINE_COMPONENT(TelekinesisGun)
{
    type.Base<StreamGun>().Field("launchVelocity", &TelekinesisGun::launchVelocity).Field("collectDistance", &TelekinesisGun::collectDistance);
}

void TelekinesisGun::ApplyTo(engine::Collider& hit)
{
    ITelekinesingObject* target = ShotSteps::TargetOf<ITelekinesingObject>(&hit);
    // The cast finds a held target again every frame; skipping it keeps the list free of repeats
    // and its place unchanged.
    if (target == nullptr || target->IsCollected())
        return;
    collectedObjects_.emplace_back(target);
    // Each held object takes its own place on a sphere around the gathering point.
    const glm::vec3 place = glm::vec3(0.0f, 0.0f, collectDistance) + engine::Random::OnUnitSphere();
    target->Collect(&ShotSteps::Muzzle(*this), place);
}

void TelekinesisGun::ResetGun()
{
    // Read before the base reset, which puts the gun back to rest, so the throw follows the aim of
    // the hold.
    const glm::vec3 throwVelocity = ShotSteps::Muzzle(*this).forward() * launchVelocity;
    for (const auto& held : collectedObjects_)
        if (ITelekinesingObject* target = held.Get())
            target->Launch(throwVelocity);
    collectedObjects_.clear();
    StreamGun::ResetGun();
}

void TelekinesisGun::Shot(glm::vec3 toPosition)
{
    const glm::vec3 start = ShotSteps::ShotStart(*this);
    if (TelekinesisShot* shot = ShotSteps::Spawn<TelekinesisShot>(GameConstants::PoolTelekinesisShot, start, ShotSteps::Facing(start, toPosition)))
        shot->Launch(toPosition);
}

} // namespace game
