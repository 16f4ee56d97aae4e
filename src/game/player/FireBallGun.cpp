/*
 * Grows one ball over the frames of a hold and throws it at the end. Fire spawns a ball when
 * currentFireBullet_ is empty and parents it to the muzzle, so that it follows the aim. Launch
 * detaches it, sends it to the aimed point and schedules its explosion. currentScale_ carries the
 * size from one Fire to the next, so both callers of Launch zero it afterwards.
 */
#include "game/player/FireBallGun.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/frame/GameConstants.h"
#include "game/player/FireShot.h"
#include "game/player/GunDataChecks.h"
#include "game/player/ShotSteps.h"

namespace game {

ENGINE_COMPONENT(FireBallGun) { type.Base<Gun>().Field("scaleStep", &FireBallGun::scaleStep).Field("maxScale", &FireBallGun::maxScale); }

void FireBallGun::Awake()
{
    scaleStep = GunDataChecks::Positive(scaleStep, kDefaultScaleStep, gameObject(), "scaleStep");
    maxScale = GunDataChecks::Positive(maxScale, kDefaultMaxScale, gameObject(), "maxScale");
}

void FireBallGun::Fire()
{
    if (!currentFireBullet_) {
        engine::Transform& muzzle = ShotSteps::Muzzle(*this);
        const glm::vec3 at = muzzle.position() + muzzle.up() * kRise + muzzle.forward() * kLead;
        FireShot* ball = ShotSteps::Spawn<FireShot>(GameConstants::PoolFireBallGunBullet, at, muzzle.rotation());
        if (ball == nullptr)
            return;
        ball->transform().SetParent(&muzzle, true);
        currentFireBullet_ = ball;
    }
    // With the defaults, 0.02 a call reaches the full size of 2 after about a hundred calls, and
    // the clamp holds it there.
    currentScale_ = std::clamp(currentScale_ + scaleStep, 0.0f, maxScale);
    currentFireBullet_->transform().SetLocalScale(glm::vec3(currentScale_));
}

void FireBallGun::ResetGun()
{
    Launch();
    currentScale_ = 0.0f;
    ResetToRest();
}

void FireBallGun::OnDisable()
{
    // A ball still growing when the gun is put away is thrown rather than left on the muzzle.
    Launch();
    currentScale_ = 0.0f;
}

void FireBallGun::Launch()
{
    FireShot* ball = currentFireBullet_.Get();
    // Emptied first, so a second Launch, as when OnDisable follows ResetGun, finds no ball and
    // does nothing.
    currentFireBullet_ = nullptr;
    if (ball == nullptr)
        return;
    ball->transform().SetParent(nullptr, true);
    ball->Launch(InputRaycastHitPoint());
    previousFireBullet_ = ball;
    ShotSteps::ExplodeLater(ball->gameObject(), ball->DisableTime());
}

} // namespace game
