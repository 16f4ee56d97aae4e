/*
 * Keeps Slash subscribed to the enemy's OnAttack while the component is enabled, so each attack
 * plays the clip from RandomSlash at this object's position.
 */
#include "game/enemies/EnemySounds.h"

#include "engine/data/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFeedback.h"
#include "game/enemies/PooledSound.h"

namespace game {

ENGINE_COMPONENT(EnemySounds) { type.Field("enemy", &EnemySounds::enemy); }

void EnemySounds::OnEnable()
{
    if (Enemy* striker = enemy.Get())
        striker->OnAttack.Add(this, &EnemySounds::Slash);
}

// Removes the same pair that OnEnable added, so enabling again does not stack a second slash.
void EnemySounds::OnDisable()
{
    if (Enemy* striker = enemy.Get())
        striker->OnAttack.Remove(this, &EnemySounds::Slash);
}

void EnemySounds::Slash() { PlayPooledOneShot(transform().position(), EnemyFeedback::RandomSlash()); }

} // namespace game
