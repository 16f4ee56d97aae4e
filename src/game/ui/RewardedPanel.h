#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

// The generic offer panel: a get-reward button, a no-thanks button shown after a delay, and a
// countdown from maxTime to minTime, one a second of real time. The panel shows no video
// itself; the callbacks decide. Either callback may be absent: a press then only hides.
class RewardedPanel : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    int maxTime = 5;
    int minTime = 0;
    bool hideOnTimerEnds = false;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Button> getRewardButton;
    bool showNoThanksButton = true;
    float showDelay = 2.0f; // real seconds
    engine::Ref<engine::Button> noThanksButton;

    // Disarms both buttons, shows the panel and maxTime.
    void ShowPanel();
    void StartCount(Callback onGetReward, Callback onDiscardReward);
    void StopNHide();
    void StopCounter();
    void HidePanel();

    [[nodiscard]] int Timer() const { return timer; }
    // The panel's "no thanks", for a window's back key; empty without a panel.
    [[nodiscard]] static engine::Ref<engine::Button> NoThanksOf(const engine::Ref<RewardedPanel>& panel);
    // A countdown was started and not stopped.
    [[nodiscard]] bool AlreadyShowed() const { return !counter.empty(); }

private:
    void Disarm();
    void ShowTimer() const;
    engine::Sequence CountDown(Callback onDiscardReward);
    engine::Sequence ShowNoThanksLater(Callback onDiscardReward);

    int timer = 0;
    engine::SequenceHandle counter;
    engine::SequenceHandle noThanksDelay_;
};

} // namespace game
