#pragma once

#include "engine/core/Ref.h"
#include "game/frame/MonoCached.h"

namespace game {

class Enemy;

// The slash of the enemy's melee strikes, played from a pooled emitter where the enemy stands.
class EnemySounds : public MonoCached {
public:
    engine::Ref<Enemy> enemy;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Slash();
};

} // namespace game
