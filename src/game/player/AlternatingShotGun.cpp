/*
 * Lets a shot through at most once per _shootPeriod of game time, paced by _lastShootTime, and
 * supplies muzzle points that swap sides. Fire turns the streamed effect on and ResetGun turns it
 * off.
 */
#include "game/player/AlternatingShotGun.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "game/player/GunDataChecks.h"
#include "game/player/ShotSteps.h"
#include "game/player/StreamedGunVisual.h"

namespace game {

ENGINE_COMPONENT(AlternatingShotGun)
{
    type.Base<Gun>().Field("_visual", &AlternatingShotGun::_visual).Field("_shootPeriod", &AlternatingShotGun::_shootPeriod);
}

void AlternatingShotGun::Awake() { _shootPeriod = GunDataChecks::NotNegative(_shootPeriod, kDefaultShootPeriod, gameObject(), "_shootPeriod"); }

void AlternatingShotGun::ResetGun()
{
    ResetToRest();
    SetVisualEnabled(false);
}

void AlternatingShotGun::Fire()
{
    // Comes before the pace check, so the effect is on even for a call that fires no shot.
    SetVisualEnabled(true);
    const double now = engine::Time::time();
    // With a period of 0.5, a shot at 10.0 turns calls away until 10.5.
    if (now < _lastShootTime + _shootPeriod)
        return;
    _lastShootTime = now;
    Shot(InputRaycastHitPoint());
}

glm::vec3 AlternatingShotGun::NextShotStart()
{
    // 1 becomes -1 and anything else becomes 1, so successive calls give opposite sides of the
    // muzzle.
    _shotPositionSide = _shotPositionSide == 1 ? -1 : 1;
    const engine::Transform& muzzle = ShotSteps::Muzzle(*this);
    return muzzle.position() + muzzle.right() * (kSideOffset * static_cast<float>(_shotPositionSide)) + muzzle.up() * kRise +
           muzzle.forward() * kLead;
}

void AlternatingShotGun::SetVisualEnabled(bool enabled)
{
    if (StreamedGunVisual* stream = _visual.Get())
        stream->SetEffectEnabled(enabled);
}

} // namespace game
