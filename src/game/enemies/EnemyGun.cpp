/*
 * Launches pooled projectiles from the barrel. LaunchFrom takes an object from the pool, turns it
 * and tells its EnemyProjectile to start; Fire does this with the plain bullet pool, and
 * subclasses pass their own tag.
 */
#include "game/enemies/EnemyGun.h"

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"

namespace game {

ENGINE_COMPONENT(EnemyGun) { type.Field("barrel", &EnemyGun::barrel); }

void EnemyGun::Fire() { LaunchFrom(GameConstants::PoolBullet); }

void EnemyGun::LaunchFrom(std::string_view poolTag)
{
    const engine::Transform* muzzle = barrel.Get();
    if (muzzle == nullptr) {
        engine::Log::Error("{} on '{}' has no barrel to shoot from", engine::ShortTypeName(typeid(*this)), gameObject().name());
        return;
    }
    ObjectPooler* pooler = ObjectPooler::Instance();
    engine::GameObject* projectile = pooler != nullptr ? pooler->SpawnObject(poolTag, muzzle->position()) : nullptr;
    // Without a pooler or a spawned object the shot is skipped silently; only a missing barrel or
    // projectile component is logged here.
    if (projectile == nullptr)
        return;
    // Set before Launch, so the projectile already faces along the barrel when it starts.
    projectile->transform().SetForward(muzzle->forward());
    if (EnemyProjectile* shot = projectile->GetComponent<EnemyProjectile>()) {
        shot->Launch();
    } else {
        engine::Log::Error("The pool '{}' handed '{}' nothing to launch", poolTag, projectile->name());
        // With no component to launch it, the object would otherwise stay in the scene, so it is
        // handed back.
        pooler->ReturnObject(*projectile, projectile->name());
    }
}

} // namespace game
