#pragma once

#include "game/enemies/ContinuousDamageReceiver.h"
#include "game/enemies/IFreezingObject.h"

namespace game {

// The enemy's receiver of ice: a hit freezes the enemy for a while (see ContinuousDamageReceiver).
class EnemyFreezing : public ContinuousDamageReceiver, public IFreezingObject {
public:
    void Fire(float fullEffectDamage, float effectTime) override { Hit(fullEffectDamage, effectTime); }
};

} // namespace game
