#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}

namespace game {

// The turning picture shown while a scene loads: a tenth of a turn backwards every 0.2 s of real
// time, a full turn in 7.2 s, also while the game is paused. It turns while enabled.
class LoadingImage : public engine::Behaviour {
public:
    static constexpr float kStepDegrees = -10.0f;
    static constexpr float kStepSeconds = 0.2f;

    engine::Ref<engine::RectTransform> rectTransform;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence Turn();

    engine::SequenceHandle turning_;
};

} // namespace game
