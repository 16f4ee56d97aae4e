#pragma once

#include "engine/core/Ref.h"
#include "game/enemies/ContinuousDamageReceiver.h"
#include "game/enemies/ILightningObject.h"

namespace game {

// The enemy's receiver of lightning: current through the enemy hurts it for a while (see
// ContinuousDamageReceiver). A dead enemy conducts no more.
class EnemyLightning : public ContinuousDamageReceiver, public ILightningObject {
public:
    // Where bolts attach; the receiver's own object when the scene names none.
    engine::Ref<engine::GameObject> center;
    bool canConduct = true;

    engine::GameObject* Center() override;
    void Conduct(float fullEffectDamage, float effectTime) override;
    void PrepareToDisable() override;
};

} // namespace game
