#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Transform;
} // namespace engine

namespace game {

// The shop's button that gives 1000 Money for a rewarded video, with coins flying to the counter.
class Get1000 : public engine::Behaviour {
public:
    static constexpr int kReward = 1000;
    static constexpr float kCoinsSeconds = 1.0f;

    // Data
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Transform> coinsMoveFrom;
    engine::Ref<engine::Transform> coinsMoveTo;

    // The button's press. Nothing happens when the video fails.
    void TryGet1000ForReward();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Reward();
};

} // namespace game
