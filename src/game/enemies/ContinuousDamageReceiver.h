#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/enemies/IContinuousDamageReceiver.h"

namespace engine {
class GameObject;
}

namespace game {

// What the fire, ice, poison and lightning receivers of an enemy share: a hit shows the
// element's effect and starts a damage sequence that reports fullEffectDamage / (effectTime / d)
// at once and after every physics step d; later hits keep the first hit's rate but restart the
// stop timer with their own effectTime; when a timer runs out the damage stops, the effect hides
// and OnStopEffect is raised. So one hit deals about fullEffectDamage over effectTime, and a
// target held in a ray burns until effectTime after the last hit.
class ContinuousDamageReceiver : public engine::Behaviour, public IContinuousDamageReceiver {
public:
    // The visible effect of the element, hidden when idle ("fireEffect" or "lightningEffect").
    engine::Ref<engine::GameObject> effect;

    engine::Event<float>& OnDamagedByEffect() override { return onDamagedByEffect_; }
    engine::Event<>& OnStopEffect() override { return onStopEffect_; }
    // The health has reached 0: the effect hides. Running sequences go on until their timer
    // ends them; the dead health ignores their damage.
    void PrepareToDisable() override;

    // Idle or burning.
    [[nodiscard]] bool IsBurning() const { return !actualEffect_.empty(); }

protected:
    // The entry step of every hit. A hit with an effectTime that is not above 0 would deal an
    // endless or undefined damage: it is refused, with one error per receiver.
    void Hit(float fullEffectDamage, float effectTime);
    void OnDisable() override;

private:
    engine::Sequence DamageSequence(float perStep);
    engine::Sequence StopTimer(float effectTime);
    void SetEffectShown(bool shown) const;

    engine::Event<float> onDamagedByEffect_;
    engine::Event<> onStopEffect_;
    engine::SequenceHandle actualEffect_;
    engine::SequenceHandle delayedStopEffect_;
    bool reportedBadTime_ = false;
};

} // namespace game
