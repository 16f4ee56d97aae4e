/*
 * Ties the explodable on the same object to a sound: Awake finds it and subscribes, and each
 * explosion plays the clip for explosionType at this object's position. The subscription lasts
 * until OnDestroy, not until disabling, so a barrel that is deactivated and used again keeps its
 * sound.
 */
#include "game/enemies/ExplosionSoundPlayer.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyFeedback.h"
#include "game/enemies/PooledSound.h"

namespace game {

ENGINE_COMPONENT(ExplosionSoundPlayer) { type.Field("explosionType", &ExplosionSoundPlayer::explosionType); }

void ExplosionSoundPlayer::Awake()
{
    explodable = GetComponent<IExplodable>();
    if (IExplodable* source = explodable.Get())
        source->OnExploded().Add(this, &ExplosionSoundPlayer::PlayExplosion);
    else
        engine::Log::Error("ExplosionSoundPlayer on '{}' has nothing that explodes on its object", gameObject().name());
}

void ExplosionSoundPlayer::OnDestroy()
{
    if (IExplodable* source = explodable.Get())
        source->OnExploded().Remove(this, &ExplosionSoundPlayer::PlayExplosion);
}

void ExplosionSoundPlayer::PlayExplosion() { PlayPooledOneShot(transform().position(), EnemyFeedback::ExplosionSound(explosionType)); }

} // namespace game
