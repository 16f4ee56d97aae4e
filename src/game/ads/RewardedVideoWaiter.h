#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/ads/WaitVisual.h"

namespace engine {
class CanvasGroup;
class Image;
} // namespace engine

namespace game {

class ADManager;

// Sits next to a button that pays for a rewarded video and keeps it from being pressed while the
// ad manager has no video: while enabled it asks five times a second of real time (also while
// the game is paused) and shows the button dimmed, or hidden behind a turning loading picture.
// Without an ad manager no video is ready, so the button keeps waiting.
class RewardedVideoWaiter : public engine::Behaviour {
public:
    static constexpr float kUpdateStepSeconds = 0.2f;
    static constexpr float kLoadImageStepDegrees = -20.0f;
    static constexpr float kWaitingAlpha = 0.5f;

    // Data
    WaitVisual waitVisual = WaitVisual::FadeWhileWait;
    engine::Ref<engine::Image> loadImage;
    engine::Ref<engine::CanvasGroup> disableWhileWait;

    // Shows the button as ready (`available`) or waiting, the way waitVisual says.
    void UpdateLook(bool available);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence Poll();

    engine::SequenceHandle polling_;
    engine::Ref<ADManager> ads_;
};

} // namespace game
