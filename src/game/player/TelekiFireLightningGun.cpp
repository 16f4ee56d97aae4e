/*
 * Adds a thrown fire ball to the inherited lightning and telekinesis attack. A tap spawns the
 * ball, grows it for half a second, then launches it through a delayed call, while a separate
 * timer sets off the explosion.
 */
#include "game/player/TelekiFireLightningGun.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/frame/GameConstants.h"
#include "game/frame/UsefulMethods.h"
#include "game/player/FireShot.h"
#include "game/player/ShotSteps.h"

namespace game {

ENGINE_COMPONENT(TelekiFireLightningGun) { type.Base<TelekiLightningGun>(); }

namespace {
constexpr float kRise = 0.5f;
constexpr float kLead = 3.0f;
constexpr float kLeft = 0.5f;
} // namespace

void TelekiFireLightningGun::Shot(glm::vec3 toPosition)
{
    const engine::Transform& muzzle = ShotSteps::Muzzle(*this);
    const glm::vec3 at = muzzle.position() + muzzle.up() * kRise + muzzle.forward() * kLead - muzzle.right() * kLeft;
    FireShot* ball = ShotSteps::Spawn<FireShot>(GameConstants::PoolFireBallGunBullet, at, ShotSteps::Facing(at, toPosition));
    UsefulMethods* methods = UsefulMethods::Instance();
    if (ball == nullptr)
        return;
    engine::Tweens::Scale(ball->transform(), glm::vec3(kBallScale), kThrowDelay);
    // Without the delayed call nothing would ever launch the ball, so it goes back at once.
    if (methods == nullptr) {
        ShotSteps::ReturnToPool(ball->gameObject());
        return;
    }
    // Nothing gives the ball back before its launch, so it is still this hand-out then.
    methods->DelayedCall(kThrowDelay, *ball, [thrown = engine::Ref<FireShot>(ball), toPosition] {
        if (FireShot* live = thrown.Get())
            live->Launch(toPosition);
    });
    // Counted from the tap, not from the launch: a DisableTime of 3 gives 3.7 seconds, the first
    // 0.5 of which pass before the throw.
    ShotSteps::ExplodeLater(ball->gameObject(), ball->DisableTime() + kExplosionLag);
}

} // namespace game
