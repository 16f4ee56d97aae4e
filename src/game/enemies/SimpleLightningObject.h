#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/ILightningObject.h"

namespace game {

// A prop that sparks for show: lightning shows its sparks until `effectTime` after the last hit.
class SimpleLightningObject : public engine::Behaviour, public ILightningObject {
public:
    engine::Ref<engine::GameObject> lightningEffect;

    [[nodiscard]] engine::GameObject* Center() override { return &gameObject(); }
    void Conduct(float fullEffectDamage, float effectTime) override;

private:
    engine::Sequence StopAfter(float effectTime);

    engine::SequenceHandle stopTimer_;
};

} // namespace game
