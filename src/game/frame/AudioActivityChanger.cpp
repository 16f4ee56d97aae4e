/*
 * Keeps an audio source switched on or off to match the sound setting, applying it on each enable
 * and again whenever the observer reports a change.
 */
#include "game/frame/AudioActivityChanger.h"

#include "engine/data/TypeRegistry.h"
#include "game/frame/Observer.h"
#include "game/frame/Settings.h"

namespace game {

ENGINE_COMPONENT(AudioActivityChanger) { type.Field("source", &AudioActivityChanger::source); }

void AudioActivityChanger::Awake()
{
    // The subscription lasts from Awake to OnDestroy, so a setting changed while the component is
    // disabled still reaches the source.
    hub_ = Observer::Instance();
    if (Observer* hub = hub_.Get())
        hub->OnSoundsSettingsChanged.Add(this, &AudioActivityChanger::ChangeActivity);
}

void AudioActivityChanger::OnEnable() { ChangeActivity(); }

void AudioActivityChanger::OnDestroy()
{
    if (Observer* hub = hub_.Get())
        hub->OnSoundsSettingsChanged.Remove(this, &AudioActivityChanger::ChangeActivity);
}

void AudioActivityChanger::ChangeActivity()
{
    if (engine::AudioSource* emitter = source.Get())
        emitter->SetEnabled(Settings::IsSoundsEnabled());
}

} // namespace game
