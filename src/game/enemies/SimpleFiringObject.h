#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/sequence/Sequence.h"
#include "game/enemies/IFiringObject.h"

namespace engine {
class GameObject;
}

namespace game {

// A prop that burns for show: fire shows its flames until `effectTime` after the last hit. No
// damage, no events.
class SimpleFiringObject : public engine::Behaviour, public IFiringObject {
public:
    engine::Ref<engine::GameObject> fireEffect;

    void Fire(float fullEffectDamage, float effectTime) override;
    [[nodiscard]] engine::GameObject* Center() { return &gameObject(); }

private:
    engine::Sequence StopAfter(float effectTime);

    engine::SequenceHandle stopTimer_;
};

} // namespace game
