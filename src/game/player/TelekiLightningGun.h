#pragma once

#include "engine/core/Ref.h"
#include "game/player/Gun.h"

namespace game {

class LightningGun;
class TelekinesisGun;

// Telekinesis and lightning at once: held, it drives both guns' continuous attacks every frame,
// lightning first; the end of the touch rests both. No single shot of its own.
class TelekiLightningGun : public Gun {
public:
    engine::Ref<TelekinesisGun> telekinesisGun;
    engine::Ref<LightningGun> lightningGun;

    void Fire() override;
    // Hands its own aiming mode to both guns, then rests the lightning and the telekinesis.
    void ResetGun() override;
};

} // namespace game
