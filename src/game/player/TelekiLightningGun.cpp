/*
 * Forwards the held attack and the reset to two separate guns, so one trigger drives both. Either
 * reference may be empty, and the other gun then works alone.
 */
#include "game/player/TelekiLightningGun.h"

#include "engine/data/TypeRegistry.h"
#include "game/player/LightningGun.h"
#include "game/player/TelekinesisGun.h"

namespace game {

ENGINE_COMPONENT(TelekiLightningGun)
{
    type.Base<Gun>().Field("telekinesisGun", &TelekiLightningGun::telekinesisGun).Field("lightningGun", &TelekiLightningGun::lightningGun);
}

void TelekiLightningGun::Fire()
{
    if (LightningGun* lightning = lightningGun.Get())
        lightning->Fire();
    if (TelekinesisGun* telekinesis = telekinesisGun.Get())
        telekinesis->Fire();
}

void TelekiLightningGun::ResetGun()
{
    LightningGun* lightning = lightningGun.Get();
    TelekinesisGun* telekinesis = telekinesisGun.Get();
    // Both guns get the aiming mode before either is reset. An empty reference stays null through
    // the cast, so the check in the loop covers it.
    for (Gun* part : {static_cast<Gun*>(lightning), static_cast<Gun*>(telekinesis)})
        if (part != nullptr)
            part->followMouse = followMouse;
    if (lightning != nullptr)
        lightning->ResetGun();
    if (telekinesis != nullptr)
        telekinesis->ResetGun();
}

} // namespace game
