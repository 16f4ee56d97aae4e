/*
 * Bursts on a solid collision, spawns a splash one unit along the ball's own up direction and
 * returns at once. If TryBurst refuses the contact, neither splash nor return follows.
 */
#include "game/player/WaterShot.h"

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"

namespace game {

ENGINE_COMPONENT(WaterShot) { type.Base<BurstingShot>(); }

void WaterShot::OnCollisionEnter(const engine::Collision& /*collision*/)
{
    if (!TryBurst(transform().position()))
        return;
    if (ObjectPooler* pooler = ObjectPooler::Instance())
        pooler->SpawnObject(GameConstants::PoolWaterExplosion, transform().position() + transform().up());
    Return();
}

} // namespace game
