/*
 * Runs an endless footstep sequence through a pooled audio source and asks for a vibration on each
 * hit. Start subscribes to the hub, takes the emitter and starts the sequence, which keeps
 * choosing clips whether or not the player moves. CustomUpdate only sets the source's mute flag,
 * so walking decides what is heard and not when a step falls. Without an emitter the sequence
 * still runs, silently.
 */
#include "game/player/PlayerSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/frame/AudioClipsHolder.h"
#include "game/frame/GameConstants.h"
#include "game/frame/ObjectPooler.h"
#include "game/frame/Observer.h"
#include "game/frame/VibrationPlayer.h"
#include "game/player/Player.h"

namespace game {

ENGINE_COMPONENT(PlayerSounds) { type.Field("player", &PlayerSounds::player); }

namespace {

constexpr float kLowestStepVolume = 0.9f;
constexpr float kHighestStepVolume = 1.0f;
// A step clip that is missing or empty still keeps a rhythm, so the sequence never spins.
constexpr float kStepSecondsWithoutClip = 0.4f;

} // namespace

void PlayerSounds::Start()
{
    Observer* hub = Observer::Instance();
    hub_ = hub;
    if (hub != nullptr) {
        hub->OnStartGame.Add(this, &PlayerSounds::StartFootSteps);
        hub->OnPlayerDamaged.Add(this, &PlayerSounds::VibrateOnDamage);
    }
    TakeEmitter();
    StartSequence(FootStepSequence());
}

void PlayerSounds::OnDestroy()
{
    if (Observer* hub = hub_.Get()) {
        hub->OnPlayerDamaged.Remove(this, &PlayerSounds::VibrateOnDamage);
        hub->OnStartGame.Remove(this, &PlayerSounds::StartFootSteps);
    }
}

// A missing pooler, object or audio source ends in the same warning and leaves footSteps empty,
// which the other methods test before use.
void PlayerSounds::TakeEmitter()
{
    ObjectPooler* pooler = ObjectPooler::Instance();
    engine::GameObject* emitter = pooler != nullptr ? pooler->SpawnObject(GameConstants::PoolAudioSource) : nullptr;
    engine::AudioSource* source = emitter != nullptr ? emitter->GetComponent<engine::AudioSource>() : nullptr;
    if (source == nullptr) {
        engine::Log::Warning("PlayerSounds on '{}': no sound emitter from the \"{}\" pool; the footsteps stay silent", gameObject().name(), GameConstants::PoolAudioSource);
        return;
    }
    const Player* walker = player.Get();
    // The emitter rides on the player so that steps sound from there; with no player set it hangs
    // on this object.
    engine::Transform& parent = walker != nullptr ? walker->transform() : transform();
    emitter->transform().SetParent(&parent, false);
    emitter->transform().SetLocalPosition(glm::vec3(0.0f));
    // Muted until CustomUpdate first sees the player moving, as the sequence may play a step
    // before that.
    source->mute = true;
    footSteps = source;
}

void PlayerSounds::StartFootSteps()
{
    // A pooled emitter has no clip of its own; playing none would only log.
    if (engine::AudioSource* source = footSteps.Get(); source != nullptr && source->clip != nullptr)
        source->Play();
}

void PlayerSounds::VibrateOnDamage(float /*damage*/)
{
    ++vibrationRequests_;
    VibrationPlayer::TryVibratePeek();
}

engine::Sequence PlayerSounds::FootStepSequence()
{
    std::uniform_real_distribution<float> volume(kLowestStepVolume, kHighestStepVolume);
    for (;;) {
        // Flipped before use: nextStep starts at 0, so the first clip is 1, then 0, then 1 again.
        nextStep = 1 - nextStep;
        const AudioClipsHolder* clips = AudioClipsHolder::Instance();
        const engine::AudioClipPtr step = clips != nullptr ? clips->FootStep(nextStep) : nullptr;
        if (engine::AudioSource* source = footSteps.Get(); source != nullptr && step != nullptr)
            source->PlayOneShot(step, volume(stepVolumes_));
        // Waiting for the clip's own length starts each step as the last one ends: a 0.5 s clip
        // waits 0.5 s, no clip waits 0.4 s.
        const float length = step != nullptr ? step->length() : 0.0f;
        co_await engine::Wait::Seconds(length > 0.0f ? length : kStepSecondsWithoutClip);
    }
}

void PlayerSounds::CustomUpdate()
{
    engine::AudioSource* source = footSteps.Get();
    if (source == nullptr)
        return;
    const Player* walker = player.Get();
    source->mute = walker == nullptr || !walker->IsMoving();
}

} // namespace game
