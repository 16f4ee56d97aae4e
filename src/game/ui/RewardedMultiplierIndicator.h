#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace game {

class DirectionalIndicator_Slider;

// The multiplier offer: the swinging pointer, the multiply button and, after a delay, the
// no-thanks button. One choice per offer: once either button was pressed, neither takes a press.
class RewardedMultiplierIndicator : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    engine::Ref<DirectionalIndicator_Slider> indicatorSlider;
    engine::Ref<engine::Button> getRewardButton;
    engine::Ref<engine::Image> currencyImg;
    float showNoThanksDelay = 2.0f; // game seconds
    engine::Ref<engine::Button> noThanksButton;

    [[nodiscard]] int FinalMultiplier() const;

    // Disarms both buttons and shows the indicator with the picture of the level's currency.
    void Show();
    // Starts the pointer. Multiply stops it, freezing the multiplier, then calls onGetReward;
    // no-thanks, shown after the delay, calls onDiscardReward.
    void StartCount(Callback onGetReward, Callback onDiscardReward);

    [[nodiscard]] bool ChoiceMade() const { return choiceMade_; }

protected:
    void Awake() override;

private:
    void Disarm();
    engine::Sequence ShowNoThanksLater(Callback onDiscardReward);

    bool choiceMade_ = false;
    engine::SequenceHandle noThanksDelay_;
};

} // namespace game
