/*
 * Plays the gun sounds through two emitters taken from the object pool, one for continuous fire
 * and one for single shots, so neither sound replaces the other's clip. Start fetches the clips
 * and the emitters; while either is absent, the play calls return without a sound. A play call
 * looks up the gun's clip, puts it on its source and starts it.
 */
#include "game/player/GunSoundsPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/frame/AudioClipsHolder.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"

namespace game {

ENGINE_COMPONENT(GunSoundsPlayer) {}

void GunSoundsPlayer::Start()
{
    clips_ = AudioClipsHolder::Instance();
    fireSource_ = TakeEmitter();
    shotSource_ = TakeEmitter();
}

engine::Ref<engine::AudioSource> GunSoundsPlayer::TakeEmitter()
{
    ObjectPooler* pooler = ObjectPooler::Instance();
    engine::GameObject* emitter = pooler != nullptr ? pooler->SpawnObject(GameConstants::PoolAudioSource) : nullptr;
    if (emitter == nullptr)
        return {};
    // As a child at the local origin, the emitter moves with this object.
    emitter->transform().SetParent(&transform(), false);
    emitter->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* source = emitter->GetComponent<engine::AudioSource>();
    if (source == nullptr)
        engine::Log::Error("The \"{}\" pool hands out '{}' without an AudioSource; gun sounds are silent",
                           GameConstants::PoolAudioSource, emitter->name());
    return source;
}

void GunSoundsPlayer::PlayFireSound(GunType gunType)
{
    engine::AudioSource* source = fireSource_.Get();
    const AudioClipsHolder* clips = clips_.Get();
    if (source == nullptr || clips == nullptr)
        return;
    engine::AudioClipPtr clip = clips->FireSound(gunType);
    if (clip == nullptr)
        return;
    // The calls come every frame, so restarting each time would never let the clip get past its
    // beginning. With a clip of 2 s, calls before 1.75 s leave it playing and the first one after
    // that starts it again.
    if (source->isPlaying() && source->time() < kFireRestartShare * clip->length())
        return;
    source->clip = std::move(clip);
    // The repeated calls do the looping, so the sound runs out by itself when they stop.
    source->loop = false;
    source->Play();
}

void GunSoundsPlayer::PlayShotSound(GunType gunType)
{
    engine::AudioSource* source = shotSource_.Get();
    const AudioClipsHolder* clips = clips_.Get();
    if (source == nullptr || clips == nullptr)
        return;
    engine::AudioClipPtr clip = clips->ShotSound(gunType);
    if (clip == nullptr)
        return;
    // Unlike the fire sound, a shot does not wait: it takes over the source even while the
    // previous shot is still heard.
    source->clip = std::move(clip);
    source->loop = false;
    source->Play();
}

void GunSoundsPlayer::StopSounds()
{
    if (engine::AudioSource* source = fireSource_.Get())
        source->Stop();
    if (engine::AudioSource* source = shotSource_.Get())
        source->Stop();
}

} // namespace game
