#pragma once

#include "game/enemies/ContinuousDamageReceiver.h"
#include "game/enemies/IPoisoningObjects.h"

namespace game {

// The enemy's receiver of poison: a hit poisons the enemy for a while (see ContinuousDamageReceiver).
class EnemyPoisioning : public ContinuousDamageReceiver, public IPoisoningObjects {
public:
    void Fire(float fullEffectDamage, float effectTime) override { Hit(fullEffectDamage, effectTime); }
};

} // namespace game
