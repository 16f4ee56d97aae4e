#pragma once

#include "engine/scene/Behaviour.h"

namespace game {

// The lightning gun's single shot: a strike at the aimed point that electrocutes every
// conductor touching it. It does not move; its pool takes it back after a while.
class LightningShot : public engine::Behaviour {
public:
    float effectTime = 1.0f;
    float fullEffectDamage = 10.0f;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
