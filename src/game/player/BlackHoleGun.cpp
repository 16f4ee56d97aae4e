/*
 * Feeds both attacks of the gun into BlackHoleShot's swallowing: the held one collects a target
 * and calls Swallow itself, the tapped one spawns a shot that does so on contact.
 * collectedObjects_ works as a queue, where ApplyTo appends and the callback given to Swallow
 * removes the front. That pairing relies on the delays being equal, so that targets finish in the
 * order they were taken.
 */
#include "game/player/BlackHoleGun.h"

#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/frame/GameConstants.h"
#include "game/player/BlackHoleShot.h"
#include "game/player/ShotSteps.h"

namespace game {

ENGINE_COMPONENT(BlackHoleGun)
{
    type.Base<StreamGun>()
        .Field("placingDistanceFromRayPlace", &BlackHoleGun::placingDistanceFromRayPlace)
        .Field("placingHeight", &BlackHoleGun::placingHeight)
        .Field("placingSide", &BlackHoleGun::placingSide);
}

namespace {
constexpr float kGrowSeconds = 0.2f;
}

void BlackHoleGun::ApplyTo(engine::Collider& hit)
{
    // A target already collected is passed over, so it is not queued or swallowed a second time.
    ITelekinesingObject* target = ShotSteps::TargetOf<ITelekinesingObject>(&hit);
    if (target == nullptr || target->IsCollected())
        return;
    collectedObjects_.emplace_back(target);
    // In the muzzle's space: ahead, above and to a random side, riding along with the aim.
    const float side = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    const glm::vec3 place(side * placingSide, placingHeight, placingDistanceFromRayPlace);
    target->Collect(&ShotSteps::Muzzle(*this), place);
    // The callback can run after the gun is gone, so it holds a Ref and checks it instead of
    // capturing `this`.
    BlackHoleShot::Swallow(*target, true, [gun = engine::Ref<BlackHoleGun>(this)] {
        if (BlackHoleGun* owner = gun.Get(); owner != nullptr && !owner->collectedObjects_.empty())
            owner->collectedObjects_.pop_front();
    });
}

void BlackHoleGun::Shot(glm::vec3 toPosition)
{
    const glm::vec3 start = ShotSteps::ShotStart(*this);
    BlackHoleShot* shot = ShotSteps::Spawn<BlackHoleShot>(GameConstants::PoolBlackHoleShot, start, ShotSteps::Facing(start, toPosition));
    if (shot == nullptr)
        return;
    shot->Launch(toPosition);
    engine::Tweens::Scale(shot->transform(), glm::vec3(GameConstants::DamageMultiplier()), kGrowSeconds);
}

} // namespace game
