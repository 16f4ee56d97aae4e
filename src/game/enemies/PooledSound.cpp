/*
 * Borrows a sound emitter from the object pool for one clip, varies its pitch and volume, and
 * schedules its return. Each thing that may be absent is checked before it is used, so a failed
 * call plays nothing.
 */
#include "game/enemies/PooledSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"

namespace game {

namespace {

constexpr float kLowestPitch = 0.9f;
constexpr float kHighestPitch = 1.1f;
constexpr float kLowestVolume = 0.9f;
constexpr float kHighestVolume = 1.0f;

} // namespace

void PlayPooledOneShot(glm::vec3 position, const engine::AudioClipPtr& clip)
{
    if (clip == nullptr)
        return;
    ObjectPooler* pooler = ObjectPooler::Instance();
    if (pooler == nullptr)
        return;
    engine::GameObject* emitter = pooler->SpawnObject(GameConstants::PoolAudioSource, position);
    if (emitter == nullptr)
        return;
    engine::AudioSource* source = emitter->GetComponent<engine::AudioSource>();
    if (source == nullptr) {
        // The emitter has already been handed out, so it goes back at once; leaving without this
        // would keep it out of the pool for good.
        engine::Log::Error("The pooled object '{}' has no AudioSource to play '{}'", emitter->name(), clip->name());
        pooler->ReturnObject(*emitter, emitter->name());
        return;
    }
    source->pitch = engine::Random::Range(kLowestPitch, kHighestPitch);
    source->PlayOneShot(clip, engine::Random::Range(kLowestVolume, kHighestVolume));
    pooler->DelayedReturnObject(*emitter, emitter->name(), clip->length());
}

} // namespace game
