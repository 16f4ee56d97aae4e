#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace game {

class Observer;

// Keeps one sound emitter in step with the player's sound setting: switched on exactly while
// sound is on, checked whenever this object is enabled and whenever the setting changes.
class AudioActivityChanger : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> source;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ChangeActivity();

    engine::Ref<Observer> hub_;
};

} // namespace game
