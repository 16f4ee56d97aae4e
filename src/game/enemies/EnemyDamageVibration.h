#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/enemies/IContinuousDamageReceiver.h"
#include "game/enemies/IInflationReceiver.h"
#include "game/enemies/ITelekinesisReceiver.h"

namespace game {

// A short pulse when the enemy is hit. A continuous effect pulses once at its first damaging
// step; the next pulse comes only after one of the four damaging effects has ended (the flag is
// shared by all four). Grabs, throws and bursts pulse every time.
class EnemyDamageVibration : public engine::Behaviour {
public:
    engine::Ref<IContinuousDamageReceiver> firing;
    engine::Ref<IContinuousDamageReceiver> lightning;
    engine::Ref<ITelekinesisReceiver> telekinesing;
    engine::Ref<IContinuousDamageReceiver> poisioning;
    engine::Ref<IContinuousDamageReceiver> freezing;
    engine::Ref<IInflationReceiver> inflating;

    [[nodiscard]] bool AlreadyVibratedByContinuousDamage() const { return alreadyVibratedByContinuousDamage; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    [[nodiscard]] std::array<IContinuousDamageReceiver*, 4> DamagingReceivers() const;
    void VibrateOnContinuousDamage(float damage);
    void AllowNextContinuousPulse();
    void Vibrate();
    void VibrateOnInflated(float confettiDelay);

    bool alreadyVibratedByContinuousDamage = false;
};

} // namespace game
