#pragma once

#include "game/enemies/ContinuousDamageReceiver.h"
#include "game/enemies/IFiringObject.h"

namespace game {

// The enemy's receiver of fire: a hit sets the enemy on fire for a while (see ContinuousDamageReceiver).
class EnemyFiring : public ContinuousDamageReceiver, public IFiringObject {
public:
    void Fire(float fullEffectDamage, float effectTime) override { Hit(fullEffectDamage, effectTime); }
};

} // namespace game
