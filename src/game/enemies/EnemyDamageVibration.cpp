/*
 * Connects the enemy's effect receivers to the vibration feedback. Start subscribes to whichever
 * receivers are assigned and OnDestroy undoes the same subscriptions. Damage events arrive on each
 * physics step, so they pass through a flag that lets one pulse out and is cleared when an effect
 * stops; the other events pulse directly.
 */
#include "game/enemies/EnemyDamageVibration.h"

#include "engine/data/TypeRegistry.h"
#include "game/enemies/EnemyFeedback.h"

namespace game {

ENGINE_COMPONENT(EnemyDamageVibration)
{
    type.Field("firing", &EnemyDamageVibration::firing)
        .Field("lightning", &EnemyDamageVibration::lightning)
        .Field("telekinesing", &EnemyDamageVibration::telekinesing)
        .Field("poisioning", &EnemyDamageVibration::poisioning)
        .Field("freezing", &EnemyDamageVibration::freezing)
        .Field("inflating", &EnemyDamageVibration::inflating);
}

// Start and OnDestroy both walk this list, which keeps their subscriptions matched. Entries may be
// null, so callers check each one.
std::array<IContinuousDamageReceiver*, 4> EnemyDamageVibration::DamagingReceivers() const
{
    return {firing.Get(), lightning.Get(), poisioning.Get(), freezing.Get()};
}

void EnemyDamageVibration::Start()
{
    for (IContinuousDamageReceiver* receiver : DamagingReceivers()) {
        if (receiver == nullptr)
            continue;
        receiver->OnDamagedByEffect().Add(this, &EnemyDamageVibration::VibrateOnContinuousDamage);
        receiver->OnStopEffect().Add(this, &EnemyDamageVibration::AllowNextContinuousPulse);
    }
    if (ITelekinesisReceiver* receiver = telekinesing.Get()) {
        receiver->OnCollected().Add(this, &EnemyDamageVibration::Vibrate);
        receiver->OnLaunch().Add(this, &EnemyDamageVibration::Vibrate);
    }
    if (IInflationReceiver* receiver = inflating.Get())
        receiver->OnInflated().Add(this, &EnemyDamageVibration::VibrateOnInflated);
}

// Mirrors Start: a handler added there needs its removal here, or the receiver would keep a
// handler bound to a destroyed component.
void EnemyDamageVibration::OnDestroy()
{
    for (IContinuousDamageReceiver* receiver : DamagingReceivers()) {
        if (receiver == nullptr)
            continue;
        receiver->OnDamagedByEffect().Remove(this, &EnemyDamageVibration::VibrateOnContinuousDamage);
        receiver->OnStopEffect().Remove(this, &EnemyDamageVibration::AllowNextContinuousPulse);
    }
    if (ITelekinesisReceiver* receiver = telekinesing.Get()) {
        receiver->OnCollected().Remove(this, &EnemyDamageVibration::Vibrate);
        receiver->OnLaunch().Remove(this, &EnemyDamageVibration::Vibrate);
    }
    if (IInflationReceiver* receiver = inflating.Get())
        receiver->OnInflated().Remove(this, &EnemyDamageVibration::VibrateOnInflated);
}

void EnemyDamageVibration::VibrateOnContinuousDamage(float /*damage*/)
{
    // A burn of 100 steps gets here 100 times but vibrates only on the first.
    if (alreadyVibratedByContinuousDamage)
        return;
    alreadyVibratedByContinuousDamage = true;
    EnemyFeedback::TryVibratePop();
}

// If fire and poison overlap, the end of the fire clears the flag and the next poison step pulses
// again.
void EnemyDamageVibration::AllowNextContinuousPulse() { alreadyVibratedByContinuousDamage = false; }

void EnemyDamageVibration::Vibrate() { EnemyFeedback::TryVibratePop(); }

// Exists to match the event's signature; the pulse comes at the burst and does not wait for the
// confetti delay.
void EnemyDamageVibration::VibrateOnInflated(float /*confettiDelay*/) { EnemyFeedback::TryVibratePop(); }

} // namespace game
