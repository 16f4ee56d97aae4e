#pragma once

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/frame/Singleton.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

// The short on-screen countdown that announces an interstitial: a panel with a bar that fills
// over the countdown and the whole seconds left. One per level scene.
class InterstitialShowTimer : public Singleton<InterstitialShowTimer> {
public:
    // Starts the countdown, but only while the ad manager could show an interstitial; a running
    // countdown starts again from the full length.
    void ShowTimer();
    [[nodiscard]] float ShowInterDelay() const { return _showInterDelay; }
    [[nodiscard]] bool IsCounting() const { return !countdown_.empty(); }

    // Data
    float _showInterDelay = 3.0f;
    engine::Ref<engine::GameObject> _continer;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::Text> _timerText;

protected:
    void Awake() override;

private:
    engine::Sequence Countdown();
    void ShowProgress(float elapsed);
    void SetShown(bool shown);

    engine::SequenceHandle countdown_;
};

} // namespace game
